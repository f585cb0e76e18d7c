// Registers the level's components (placed items, markers, collectors, triggers, loaders) and
// LevelManager under their data names.
#pragma once

void RegisterLevelComponents();
