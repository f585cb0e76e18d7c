// Makes the audio and services components known to templates by name.
#pragma once

/// "SoundEffects", "MusicManager", "UISounds", "AnalyticsManager", "SocialButtonLogin".
/// Call once at start-up, before the scene is loaded.
void RegisterServicesComponents();
