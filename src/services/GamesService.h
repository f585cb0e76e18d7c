// The games service the game reports to (sign-in state, events with counts, achievements, the
// endless leaderboard), and the do-nothing service used until a real one is installed.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "services/AchievementState.h"
#include "services/LeaderboardEntry.h"

/// Every call is fire and forget and runs on the game thread; answers (the callbacks) also
/// arrive on the game thread, possibly before the call returns. Callers check IsSignedIn()
/// where the game's rules say so (SocialManager, ZADidoruDoroDaridu); a service may also drop
/// calls made while signed out.
class GamesService {
 public:
  using Answer = std::function<void(bool success)>;

  virtual ~GamesService() = default;

  virtual bool IsSignedIn() const = 0;
  /// Adds `count` to the event `eventId`. Fire and forget.
  virtual void SubmitEvent(std::string_view eventId, std::uint32_t count) = 0;
  virtual void UnlockAchievement(std::string_view achievementId) = 0;
  virtual void ReportScore(std::string_view leaderboardId, int score) = 0;

  /// Authenticates the local user; `done` (may be empty) gets whether it succeeded.
  virtual void Authenticate(Answer done) {
    if (done) done(false);
  }
  virtual void SignOut() {}
  virtual void SetDebugLogging(bool /*on*/) {}
  /// Reports an achievement's progress in percent (100 unlocks it); `done` gets whether the
  /// service took the report.
  virtual void ReportProgress(std::string_view achievementId, double percent, Answer done) {
    const bool ok = IsSignedIn();
    if (ok && percent >= 100.0) UnlockAchievement(achievementId);
    if (done) done(ok);
  }
  /// Opens the service's screen of a leaderboard / of the achievements.
  virtual void ShowLeaderboard(std::string_view /*leaderboardId*/) {}
  virtual void ShowAchievements() {}

  /// What those screens show: the leaderboard's rows, best first, and every achievement the
  /// service has a record of. Empty when the service keeps none or is signed out.
  virtual std::vector<LeaderboardEntry> LeaderboardEntries(std::string_view /*leaderboardId*/) const { return {}; }
  virtual std::vector<AchievementState> Achievements() const { return {}; }

  /// The installed service; the null service when none is installed.
  static GamesService& Current();
  /// Installs a service (not owned; it must outlive its use). nullptr restores the null service.
  static void SetCurrent(GamesService* service);
  /// True when no service is installed (the null service answers).
  static bool IsNull();
};

/// Never signed in; drops everything.
class NullGamesService : public GamesService {
 public:
  bool IsSignedIn() const override { return false; }
  void SubmitEvent(std::string_view, std::uint32_t) override {}
  void UnlockAchievement(std::string_view) override {}
  void ReportScore(std::string_view, int) override {}
};

inline GamesService*& CurrentGamesServiceSlot() {
  static GamesService* service = nullptr;
  return service;
}

inline GamesService& GamesService::Current() {
  static NullGamesService nullService;
  GamesService* s = CurrentGamesServiceSlot();
  return s ? *s : nullService;
}

inline void GamesService::SetCurrent(GamesService* service) { CurrentGamesServiceSlot() = service; }

inline bool GamesService::IsNull() { return CurrentGamesServiceSlot() == nullptr; }
