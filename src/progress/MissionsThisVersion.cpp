/*
 * Loads a mission counter from its save key, with a default to start from, and writes it back.
 */
#include "progress/MissionsThisVersion.h"

MissionsThisVersion::MissionsThisVersion(SaveFile& saveFile, std::string saveKey, int defaultValue)
    : m_missionCount(0), m_saveKey(std::move(saveKey)) {
  m_missionCount.SetValue(saveFile.GetInt(m_saveKey, defaultValue));
}

void MissionsThisVersion::Save(SaveFile& saveFile) const { saveFile.SetInt(m_saveKey, m_missionCount.Value()); }
