// Registers the tutorial's components (its manager, screen and level items) under their data
// names.
#pragma once

void RegisterTutorialComponents();
