/*
 * Keeps the local player's event counts, achievements and leaderboard scores in memory and stores
 * them in one JSON file. The constructor loads the file; Authenticate then has to save
 * successfully before reports are accepted. Event and score reports reach Save through Changed, at
 * once or, with deferred writes, at a later Flush or FlushDue, while achievement reports save
 * directly. m_pending marks a change held back and m_dirty a save that failed, so either one means
 * that memory is ahead of the file. Content that Load could not use is moved aside or copied
 * before Save replaces the file.
 */
#include "services/LocalGamesService.h"

#include <algorithm>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/JsonDepth.h"
#include "services/LocalServiceFiles.h"

namespace {
// Written by each save; Load checks only that the stored value is an integer, not which one.
constexpr int kFormat = 1;
}  // namespace

LocalGamesService::LocalGamesService(std::filesystem::path file) : m_file(std::move(file)) { Load(); }

// Works at two levels of failure: a document that cannot be used as a whole goes to `refuse` and
// nothing is loaded, while a single bad value goes to `fault` and the rest still loads.
void LocalGamesService::Load() {
  const std::string name = m_file.string();
  std::string text, error;
  const engine::FileReadStatus read = engine::ReadRegularFile(m_file, kMaxFileBytes, text, &error);
  // No file is the normal first start: there is nothing to report or to keep.
  if (read == engine::FileReadStatus::Missing) return;
  // What cannot be read at all is moved aside as it is; the service starts empty.
  auto refuse = [&](const std::string& why) {
    engine::Log::DataError(name, "(document)", why + "; the games service starts empty");
    // If the unreadable file cannot be moved, saving is blocked, because a save would overwrite
    // it.
    if (LocalServiceFiles::MoveAside(m_file).empty()) m_writeBlocked = true;
  };
  if (read != engine::FileReadStatus::Ok) return refuse(error);
  // Measured on the raw text, so a document nested too deeply is never built.
  if (engine::JsonNestingDepth(text, engine::kMaxDataFileJsonDepth) > engine::kMaxDataFileJsonDepth)
    return refuse("nests deeper than " + std::to_string(engine::kMaxDataFileJsonDepth) + " levels");
  // With exceptions turned off, text that does not parse comes back as a discarded value, which
  // the next line tests.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return refuse("is not a JSON object");
  // Reports one unusable value and marks the original text to be kept, since the next save writes
  // only what was understood.
  auto fault = [&](const std::string& key, std::string_view what) {
    engine::Log::DataError(name, key, what);
    m_keepOriginal = true;
  };
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    if (key == "format") {
      if (!v.is_number_integer()) fault(key, "is not an integer; ignored");
    } else if (key == "profile") {
      if (!v.is_object()) {
        fault(key, "is not an object; the local profile is made again at sign-in");
        continue;
      }
      // A stored profile does not sign the player in; Authenticate does that. The flag is set even
      // when the name is unusable, so only the name falls back to the default.
      m_hasProfile = true;
      if (v.contains("name") && v["name"].is_string() && !v["name"].get<std::string>().empty())
        m_playerName = v["name"].get<std::string>();
      else if (v.contains("name"))
        fault("profile.name", "is not a non-empty text; the default name is used");
    } else if (key == "events") {
      if (!v.is_object()) {
        fault(key, "is not an object; the event counts start at 0");
        continue;
      }
      for (auto e = v.begin(); e != v.end(); ++e) {
        // A count of 3 is taken; -1, 2.5 and "3" are reported and skipped.
        if (e.value().is_number_unsigned() || (e.value().is_number_integer() && e.value().get<long long>() >= 0))
          m_events[e.key()] = e.value().get<std::uint64_t>();
        else
          fault("events." + e.key(), "is not a count (a whole number of 0 or more); ignored");
      }
    } else if (key == "achievements") {
      if (!v.is_object()) {
        fault(key, "is not an object; no achievement is known");
        continue;
      }
      for (auto a = v.begin(); a != v.end(); ++a) {
        const nlohmann::json& r = a.value();
        if (!r.is_object() || !r.contains("progress") || !r["progress"].is_number()) {
          fault("achievements." + a.key(), "is not an object with a number under \"progress\"; ignored");
          continue;
        }
        AchievementState s;
        s.id = a.key();
        s.progress = std::clamp(r["progress"].get<double>(), 0.0, 100.0);
        // Worked out from the progress and not read from the file, so the two cannot disagree: a
        // stored 150 is clamped to 100 and counts as unlocked.
        s.unlocked = s.progress >= 100.0;
        if (r.contains("unlockedAt") && r["unlockedAt"].is_string()) s.unlockedAt = r["unlockedAt"].get<std::string>();
        m_achievements[s.id] = std::move(s);
      }
    } else if (key == "leaderboards") {
      if (!v.is_object()) {
        fault(key, "is not an object; the leaderboards start empty");
        continue;
      }
      for (auto b = v.begin(); b != v.end(); ++b) {
        if (!b.value().is_array()) {
          fault("leaderboards." + b.key(), "is not a list of scores; ignored");
          continue;
        }
        // The board is created before its rows are checked, so a list whose rows are all ignored
        // still loads as an empty board.
        std::vector<Score>& rows = m_leaderboards[b.key()];
        for (size_t i = 0; i < b.value().size(); ++i) {
          const nlohmann::json& r = b.value()[i];
          const std::string at = "leaderboards." + b.key() + "[" + std::to_string(i) + "]";
          // The order of these tests matters. The types are checked before the values are read,
          // and large unsigned numbers are refused before the reads as long long, where they could
          // turn negative and seem to be in range. A score of 3000000000 is refused, being above
          // 2147483647.
          if (!r.is_object() || !r.contains("player") || !r["player"].is_string() || !r.contains("score") ||
              !r["score"].is_number_integer() ||
              (r["score"].is_number_unsigned() && r["score"].get<std::uint64_t>() > std::numeric_limits<int>::max()) ||
              r["score"].get<long long>() < std::numeric_limits<int>::min() ||
              r["score"].get<long long>() > std::numeric_limits<int>::max()) {
            fault(at, "is not {\"player\": text, \"score\": 32-bit integer}; ignored");
            continue;
          }
          Score s;
          s.playerId = r["player"].get<std::string>();
          s.score = r["score"].get<int>();
          if (r.contains("name") && r["name"].is_string()) s.playerName = r["name"].get<std::string>();
          if (r.contains("date") && r["date"].is_string()) s.date = r["date"].get<std::string>();
          // Keeps one row for each player, which ReportScore relies on when it looks for the first
          // match. Rows of 40, 70 and 70 for one player leave the first 70, because an equal score
          // does not replace it.
          auto same = std::find_if(rows.begin(), rows.end(), [&](const Score& o) { return o.playerId == s.playerId; });
          if (same == rows.end())
            rows.push_back(std::move(s));
          else if (s.score > same->score)
            *same = std::move(s);
        }
      }
    } else {
      // Unknown top-level keys are held as they are, and Save writes them back, so a rewrite does
      // not lose them.
      m_otherKeys[key] = v;
    }
  }
  // Dropped values stay in the copy kept before the first rewrite.
  if (m_keepOriginal) m_originalText = std::move(text);
}

// Builds the whole document from memory and replaces the file with it. Returns true only when the
// data is stored; after a failure the changes stay in memory and m_dirty brings about another try.
bool LocalGamesService::Save() {
  // Cleared before the outcome is known; if the save fails, m_dirty takes over, so the change
  // still counts as unsaved.
  m_pending = false;
  auto failed = [this] {
    m_dirty = true;
    // Tried again at the next change, or by the next due flush after a pause that grows with
    // each failure in a row, so a broken disk costs neither a write nor a log line a frame.
    m_retryIn = std::min(m_retryBackoff, kMaxRetryFrames);
    // Doubled after this failure's pause has been set: with a backoff of 60, this failure waits 60
    // and the next one 120, up to the cap.
    m_retryBackoff = std::min(m_retryBackoff * 2, kMaxRetryFrames);
    return false;
  };
  if (m_writeBlocked) {
    engine::Log::Errorf("{}: games service not saved: an unreadable file that could not be moved aside is in the way",
                        m_file.string());
    return failed();
  }
  if (m_keepOriginal) {
    // Overwriting without the copy would lose what could not be read; keep the changes in memory.
    if (LocalServiceFiles::KeepCopy(m_file, m_originalText).empty()) return failed();
    // Cleared as soon as the copy exists, so if the write below fails, the retry does not make a
    // second copy.
    m_keepOriginal = false;
    m_originalText.clear();
  }
  // Starts from the unknown keys and sets the known ones over them.
  nlohmann::json doc = m_otherKeys;
  doc["format"] = kFormat;
  if (m_hasProfile) doc["profile"] = {{"id", kLocalPlayerId}, {"name", m_playerName}};
  nlohmann::json events = nlohmann::json::object();
  for (const auto& [id, count] : m_events) events[id] = count;
  doc["events"] = std::move(events);
  nlohmann::json achievements = nlohmann::json::object();
  for (const auto& [id, a] : m_achievements) {
    nlohmann::json r = {{"progress", a.progress}};
    if (!a.unlockedAt.empty()) r["unlockedAt"] = a.unlockedAt;
    achievements[id] = std::move(r);
  }
  doc["achievements"] = std::move(achievements);
  nlohmann::json boards = nlohmann::json::object();
  for (const auto& [id, rows] : m_leaderboards) {
    nlohmann::json list = nlohmann::json::array();
    for (const Score& s : rows)
      list.push_back({{"player", s.playerId}, {"name", s.playerName}, {"score", s.score}, {"date", s.date}});
    boards[id] = std::move(list);
  }
  doc["leaderboards"] = std::move(boards);

  // Text that is not valid UTF-8, for instance in a player's name, gets replacement characters;
  // the default handling would throw and stop the save.
  const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::filesystem::path temp = m_file;
  temp += ".tmp";
  std::string error;
  if (!engine::AtomicFile::Write(m_file, temp, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                                 &error)) {
    engine::Log::Errorf("{}: games service not saved: {}", m_file.string(), error);
    return failed();
  }
  m_dirty = false;
  // A success ends the run of failures, so the next failure starts again with the shortest pause.
  m_retryIn = 0;
  m_retryBackoff = kFirstRetryFrames;
  return true;
}

// Last try for changes held back or left by a failed save.
LocalGamesService::~LocalGamesService() { Flush(); }

void LocalGamesService::Changed() {
  if (m_deferred)
    m_pending = true;
  else
    Save();
}

void LocalGamesService::SetDeferredWrites(bool deferred) {
  m_deferred = deferred;
  // Changes held back so far are written now, since later ones no longer wait for a flush.
  if (!deferred) Flush();
}

// True when there is nothing to write. Unlike FlushDue it ignores the retry pause and tries at
// once.
bool LocalGamesService::Flush() { return !(m_pending || m_dirty) || Save(); }

// Meant to be called once a frame, as the pause is counted in calls: with m_retryIn at 2, two
// calls return false and the third saves. False therefore means that changes are still unsaved,
// not that a write has just failed.
bool LocalGamesService::FlushDue() {
  if (!m_pending && !m_dirty) return true;
  // New changes wait out the pause too: they are in memory, and a broken disk is tried again
  // only when the pause is over.
  if (m_retryIn > 0) {
    --m_retryIn;
    return false;
  }
  return Save();
}

void LocalGamesService::Authenticate(Answer done) {
  // Remembered so that a failed save takes back only a profile made by this call, not one that was
  // there before.
  const bool hadProfile = m_hasProfile;
  m_hasProfile = true;
  // The profile must be on the device before the player counts as signed in: a sign-in that
  // cannot be stored would be forgotten with everything reported under it.
  const bool ok = Save();
  if (!ok && !hadProfile) m_hasProfile = false;
  m_signedIn = ok;
  if (m_debugLogging)
    engine::Log::Infof("games service: sign-in of '{}' {}", m_playerName, ok ? "succeeded" : "failed");
  if (done) done(ok);
}

void LocalGamesService::SubmitEvent(std::string_view eventId, std::uint32_t count) {
  if (!m_signedIn) return;
  auto it = m_events.find(eventId);
  // A new id starts at 0 and gets its count below, so first and later reports share one path.
  if (it == m_events.end()) it = m_events.emplace(std::string(eventId), 0).first;
  it->second += count;
  Changed();
}

void LocalGamesService::UnlockAchievement(std::string_view achievementId) {
  // The empty answer means that nobody is told whether the unlock was stored.
  ReportProgress(achievementId, 100.0, nullptr);
}

void LocalGamesService::ReportProgress(std::string_view achievementId, double percent, Answer done) {
  if (!m_signedIn) {
    if (done) done(false);
    return;
  }
  auto it = m_achievements.find(achievementId);
  if (it == m_achievements.end()) {
    AchievementState s;
    s.id = std::string(achievementId);
    it = m_achievements.emplace(s.id, std::move(s)).first;
  }
  AchievementState& a = it->second;
  // Progress never goes back, and an unlocked achievement keeps its first date.
  a.progress = std::max(a.progress, std::clamp(percent, 0.0, 100.0));
  if (a.progress >= 100.0 && !a.unlocked) {
    a.unlocked = true;
    a.unlockedAt = LocalServiceFiles::NowUtc();
  }
  // Saved directly even when writes are deferred, because `done` has to say whether the report was
  // stored. After a failure the new progress stays in memory for a later try.
  const bool ok = Save();
  if (done) done(ok);
}

void LocalGamesService::ReportScore(std::string_view leaderboardId, int score) {
  if (!m_signedIn) return;
  auto board = m_leaderboards.find(leaderboardId);
  if (board == m_leaderboards.end())
    board = m_leaderboards.emplace(std::string(leaderboardId), std::vector<Score>{}).first;
  std::vector<Score>& rows = board->second;
  auto mine = std::find_if(rows.begin(), rows.end(), [](const Score& s) { return s.playerId == kLocalPlayerId; });
  // A leaderboard keeps each player's best: a lower or equal score changes nothing.
  if (mine != rows.end() && mine->score >= score) return;
  Score s{kLocalPlayerId, m_playerName, score, LocalServiceFiles::NowUtc()};
  if (mine == rows.end())
    rows.push_back(std::move(s));
  else
    *mine = std::move(s);
  Changed();
}

std::vector<LeaderboardEntry> LocalGamesService::LeaderboardEntries(std::string_view leaderboardId) const {
  std::vector<LeaderboardEntry> out;
  if (!m_signedIn) return out;
  auto board = m_leaderboards.find(leaderboardId);
  if (board == m_leaderboards.end()) return out;
  for (const Score& s : board->second) {
    LeaderboardEntry e;
    e.playerId = s.playerId;
    // The local player's row shows the current name, whatever name was stored with the score;
    // another player's row without a name shows the id.
    e.playerName = s.playerId == kLocalPlayerId ? m_playerName : (s.playerName.empty() ? s.playerId : s.playerName);
    e.score = s.score;
    e.date = s.date;
    e.isLocalPlayer = s.playerId == kLocalPlayerId;
    out.push_back(std::move(e));
  }
  // The stable sort keeps rows with equal scores in stored order. Ties do not share a rank: 90, 70
  // and 70 become 1, 2 and 3.
  std::stable_sort(out.begin(), out.end(),
                   [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
  for (size_t i = 0; i < out.size(); ++i) out[i].rank = static_cast<int>(i) + 1;
  return out;
}

std::vector<AchievementState> LocalGamesService::Achievements() const {
  std::vector<AchievementState> out;
  // Signing out hides the records but does not delete them.
  if (!m_signedIn) return out;
  for (const auto& [id, a] : m_achievements) out.push_back(a);
  return out;
}

// Answers while signed out too, and looking up an unknown id does not create an entry.
std::uint64_t LocalGamesService::EventCount(std::string_view eventId) const {
  auto it = m_events.find(eventId);
  return it == m_events.end() ? 0 : it->second;
}

// Either function may be empty; the matching Show method then writes its list to the log.
void LocalGamesService::SetScreens(std::function<void(std::string_view)> leaderboard,
                                   std::function<void()> achievements) {
  m_showLeaderboard = std::move(leaderboard);
  m_showAchievements = std::move(achievements);
}

void LocalGamesService::ShowLeaderboard(std::string_view leaderboardId) {
  if (!m_signedIn) return;
  if (m_showLeaderboard) {
    m_showLeaderboard(leaderboardId);
    return;
  }
  engine::Log::Infof("leaderboard {}:", leaderboardId);
  for (const LeaderboardEntry& e : LeaderboardEntries(leaderboardId))
    engine::Log::Infof("  {}. {} {}", e.rank, e.playerName, e.score);
}

void LocalGamesService::ShowAchievements() {
  if (!m_signedIn) return;
  if (m_showAchievements) {
    m_showAchievements();
    return;
  }
  engine::Log::Info("achievements:");
  // The percentage is rounded for the log, so 99.6 prints as 100% without the word "unlocked".
  for (const AchievementState& a : Achievements())
    engine::Log::Infof("  {} {:.0f}%{}", a.id, a.progress, a.unlocked ? " unlocked" : "");
}
