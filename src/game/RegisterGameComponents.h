// Registers the component types of game/ (GameManager, LevelManager, the ninja loader) under the
// names that templates and scenes use; app/RegisterAll.cpp calls every folder's registration.
#pragma once

/// Call once at start-up, after the engine's own registrations.
void RegisterGameComponents();
