// The games service of this build: a local profile that signs in on the device, with the
// achievements, event counts and leaderboards kept in one JSON file in the data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "services/GamesService.h"

/// The file is read once when the service is made and rewritten whole (atomically: the old
/// file or the new one, never a torn one) after every change. A file that cannot be read at all
/// (not a regular file, too large, a read error, nested too deep, not a JSON object) is reported
/// with its name and moved aside as it is; one that holds values of the wrong kind is reported
/// with the file and the key, what could be read is kept, and the file as it was is copied aside
/// before it is first rewritten, so nothing is lost. A failed write is logged, keeps the memory
/// right and is retried (with the next change, at a flush, or by the due flush after a pause).
/// While signed out every report is dropped, as a remote service would refuse it.
class LocalGamesService : public GamesService {
 public:
  static constexpr const char* kFileName = "games_service.json";
  static constexpr const char* kDefaultPlayerName = "Player";
  static constexpr const char* kLocalPlayerId = "local";
  /// Far above what years of play write (a few kilobytes); a larger file is refused unread.
  static constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;

  explicit LocalGamesService(std::filesystem::path file);
  /// Writes what is still pending.
  ~LocalGamesService() override;

  const std::filesystem::path& file() const { return m_file; }

  bool IsSignedIn() const override { return m_signedIn; }
  void SubmitEvent(std::string_view eventId, std::uint32_t count) override;
  void UnlockAchievement(std::string_view achievementId) override;
  void ReportScore(std::string_view leaderboardId, int score) override;
  /// Signs the local profile in (making it on the first sign-in). Fails when the profile
  /// cannot be stored. Answers before returning.
  void Authenticate(Answer done) override;
  void SignOut() override { m_signedIn = false; }
  void SetDebugLogging(bool on) override { m_debugLogging = on; }
  void ReportProgress(std::string_view achievementId, double percent, Answer done) override;
  /// Calls the screen handler set below; without one the rows are written to the log.
  void ShowLeaderboard(std::string_view leaderboardId) override;
  void ShowAchievements() override;

  /// Best first; ties keep the earlier score first. Empty while signed out.
  std::vector<LeaderboardEntry> LeaderboardEntries(std::string_view leaderboardId) const override;
  /// Sorted by id. Empty while signed out.
  std::vector<AchievementState> Achievements() const override;

  /// The in-game screens that show the leaderboard and the achievements (the UI sets them).
  void SetScreens(std::function<void(std::string_view leaderboardId)> leaderboard, std::function<void()> achievements);

  /// With deferred writes, event counts and scores only mark the file as changed and Flush()
  /// writes them, so the reports of one frame cost one write; sign-ins and achievements are
  /// still written at once because their answers depend on it. Turning it off flushes.
  void SetDeferredWrites(bool deferred);
  bool deferredWrites() const { return m_deferred; }
  /// Writes every change not yet on disk, deferred or left by a failed write. False when
  /// changes remain unwritten (the reason is logged).
  bool Flush();
  /// The per-frame flush: writes deferred changes, except in the pause after a failed write
  /// (kFirstRetryFrames calls, doubling with each failure in a row up to kMaxRetryFrames), when
  /// changes only gather in memory. False while changes remain unwritten.
  bool FlushDue();
  static constexpr int kFirstRetryFrames = 60;
  static constexpr int kMaxRetryFrames = 3600;

  /// The running total of an event (0 when never reported).
  std::uint64_t EventCount(std::string_view eventId) const;
  const std::string& playerName() const { return m_playerName; }
  /// The last write reached the file.
  bool saved() const { return !m_dirty; }

 private:
  struct Score {
    std::string playerId;
    std::string playerName;
    int score = 0;
    std::string date;
  };
  void Load();
  bool Save();
  void Changed();

  std::filesystem::path m_file;
  bool m_signedIn = false;
  bool m_debugLogging = false;
  bool m_hasProfile = false;
  bool m_dirty = false;
  bool m_deferred = false;
  bool m_pending = false;       // deferred changes not yet tried
  bool m_keepOriginal = false;  // the file on disk had faults: copy it aside before overwriting
  std::string m_originalText;   // its bytes as read, for that copy
  bool m_writeBlocked = false;  // an unreadable file could not be moved aside: never overwrite it
  int m_retryIn = 0;            // due flushes to skip before retrying a failed write
  int m_retryBackoff = kFirstRetryFrames;
  std::string m_playerName = kDefaultPlayerName;
  std::map<std::string, std::uint64_t, std::less<>> m_events;
  std::map<std::string, AchievementState, std::less<>> m_achievements;
  std::map<std::string, std::vector<Score>, std::less<>> m_leaderboards;
  nlohmann::json m_otherKeys = nlohmann::json::object();  // keys of a newer format, kept as read
  std::function<void(std::string_view)> m_showLeaderboard;
  std::function<void()> m_showAchievements;
};
