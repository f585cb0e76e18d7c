// Registers the upgrade screen's and the shuriken list's components by their data names.
#pragma once

void RegisterUpgradeComponents();
