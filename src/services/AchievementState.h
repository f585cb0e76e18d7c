// One achievement as the games service knows it: how far it got and whether it is unlocked.
#pragma once

#include <string>

struct AchievementState {
  std::string id;
  /// 0..100 percent.
  double progress = 0.0;
  bool unlocked = false;
  /// When it was unlocked, "YYYY-MM-DDTHH:MM:SSZ" (UTC); empty while locked.
  std::string unlockedAt;
};
