// Registers every component type of the game under the names that templates and scenes use.
#pragma once

/// Call once at start-up, after the engine's own registrations.
void RegisterGameComponents();
