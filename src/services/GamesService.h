// The games service the game reports to (sign-in state, events with counts, achievements, the
// endless leaderboard), and the do-nothing service used until a real one is installed.
#pragma once

#include <cstdint>
#include <string_view>

class GamesService {
 public:
  virtual ~GamesService() = default;

  virtual bool IsSignedIn() const = 0;
  /// Adds `count` to the event `eventId`. Fire and forget.
  virtual void SubmitEvent(std::string_view eventId, std::uint32_t count) = 0;
  virtual void UnlockAchievement(std::string_view achievementId) = 0;
  virtual void ReportScore(std::string_view leaderboardId, int score) = 0;

  /// The installed service; the null service when none is installed.
  static GamesService& Current();
  /// Installs a service (not owned; it must outlive its use). nullptr restores the null service.
  static void SetCurrent(GamesService* service);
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
