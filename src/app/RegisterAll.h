// Registers every component type of the engine and the game, once per process.
#pragma once

void RegisterAllComponents();
