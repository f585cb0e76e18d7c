/*
 * Keeps nine flags in memory, loaded by the constructor and written back under the same nine keys
 * by Save; changes made with SetLevel reach the save file object only through Save.
 */
#include "progress/AchievementsSubmitted.h"

AchievementsSubmitted::AchievementsSubmitted(SaveFile& saveFile, std::string saveKey) : m_saveKey(std::move(saveKey)) {
  for (int n = 1; n <= 9; ++n) m_levels[n - 1] = saveFile.GetInt(m_saveKey + "level" + std::to_string(n), 0);
}

// The range test must come first: level 1 lives in element 0 and level 9 in element 8, so other
// levels would index outside the array.
bool AchievementsSubmitted::Level(int level) const { return level >= 1 && level <= 9 && m_levels[level - 1] != 0; }

void AchievementsSubmitted::SetLevel(int level, bool reported) {
  if (level >= 1 && level <= 9) m_levels[level - 1] = reported ? 1 : 0;
}

void AchievementsSubmitted::Save(SaveFile& saveFile) const {
  for (int n = 1; n <= 9; ++n) saveFile.SetInt(m_saveKey + "level" + std::to_string(n), m_levels[n - 1]);
}
