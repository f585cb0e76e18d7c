// One row of a games-service leaderboard as the leaderboard screen shows it.
#pragma once

#include <string>

struct LeaderboardEntry {
  /// 1 for the best score.
  int rank = 0;
  std::string playerId;
  std::string playerName;
  int score = 0;
  /// When the score was set, "YYYY-MM-DDTHH:MM:SSZ" (UTC).
  std::string date;
  /// The signed-in local player's own row.
  bool isLocalPlayer = false;
};
