// Which player-level achievements (levels 1 to 9) were already reported to the games service.
#pragma once

#include <array>
#include <string>

#include "storage/SaveFile.h"

class AchievementsSubmitted {
 public:
  /// Reads saveKey + "level1" ... saveKey + "level9" (ints, 0 or 1).
  AchievementsSubmitted(SaveFile& saveFile, std::string saveKey);

  /// Level 1..9 reported; false for any other level.
  bool Level(int level) const;
  /// Marks level 1..9; other levels are ignored.
  void SetLevel(int level, bool reported);
  void Save(SaveFile& saveFile) const;

 private:
  std::string m_saveKey;
  std::array<int, 9> m_levels{};
};
