// Registers the level's components (placed items, markers, collectors, loaders) under their
// data names.
#pragma once

void RegisterLevelComponents();
