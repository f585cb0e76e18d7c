// The game's side of the games service: sign-in, the endless leaderboard, achievements and
// sign-out, every call skipped while the player is not signed in.
#pragma once

#include <functional>
#include <string>

class LocalGamesService;

/// Static operations on GamesService::Current(), on the game thread. Nothing waits for an answer.
class SocialManager {
 public:
  /// Preferences key of the last sign-in answer: 1 after a success, 0 after a failure or a
  /// sign-out.
  static constexpr const char* SOCIAL_SIGNED_IN_KEY = "socialSignedIn";

  /// Turns the service's debug logging off and makes it the active service: when no service
  /// is installed (or the local one belongs to another data folder), the local games service
  /// of the data folder is installed. A service installed by someone else (a test) is kept.
  static void Initialize();
  /// Asks the service to authenticate the local user; the answer stores "socialSignedIn".
  static void SignIn();
  static bool IsSignedIn();
  /// When signed in, reports the score; the answer is ignored.
  static void ReportHighScore(const std::string& leaderboard, int score);
  /// When signed in, opens the service's screen of the leaderboard.
  static void ShowLeaderboard(const std::string& leaderboard);
  /// When signed in, opens the service's achievements screen.
  static void ShowAchievements();
  /// When signed in, reports an achievement's progress (100 = unlocked); `done` gets the
  /// service's answer. Signed out, `done` is not called.
  static void ReportAchievementProgress(const std::string& achievement, double percent,
                                        std::function<void(bool success)> done);
  /// Signs out and stores "socialSignedIn" = 0, so the next start stays signed out.
  static void SignOut();

  /// The local games service Initialize installed; nullptr when another service is in use.
  static LocalGamesService* LocalService();
  /// Uninstalls and forgets the local service (the app's end, tests).
  static void Shutdown();
};
