// Makes the audio and services components known to templates by name.
#pragma once

/// "SoundEffects", "MusicManager", "UISounds", "AnalyticsManager", "SocialButtonLogin",
/// "LocalGamesServiceFlush", and the games-service screens "LeaderboardPanel" and
/// "AchievementsPanel". Call once at start-up, before the scene is loaded.
void RegisterServicesComponents();
