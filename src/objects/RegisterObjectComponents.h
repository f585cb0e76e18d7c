// Registers the level objects, the shuriken and its trail, the pick-ups and the effects with the
// component registry under the names the templates use.
#pragma once

void RegisterObjectComponents();
