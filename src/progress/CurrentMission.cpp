/*
 * Holds one mission index, read from its key on construction and written back by Save.
 */
#include "progress/CurrentMission.h"

CurrentMission::CurrentMission(SaveFile& saveFile, std::string saveKey, int defaultValue)
    : m_missionIndex(0), m_saveKey(std::move(saveKey)) {
  m_missionIndex.SetValue(saveFile.GetInt(m_saveKey, defaultValue));
}

void CurrentMission::Save(SaveFile& saveFile) const { saveFile.SetInt(m_saveKey, m_missionIndex.Value()); }
