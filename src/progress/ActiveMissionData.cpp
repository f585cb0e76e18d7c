/*
 * Loads a mission slot from two keys that share a prefix, and writes both back on Save.
 */
#include "progress/ActiveMissionData.h"

ActiveMissionData::ActiveMissionData(SaveFile& saveFile, std::string saveKey, int defaultValue,
                                     DateTime /*defaultAvailableTime*/)
    : m_missionIndex(0), m_saveKey(std::move(saveKey)) {
  // The parameter was moved into m_saveKey above, so the keys must be built from the member.
  m_missionIndex.SetValue(saveFile.GetInt(m_saveKey + "_index", defaultValue));
  m_missionAvailableTime = DateTime::ParseOr(saveFile.GetString(m_saveKey + "_time", ""), DateTime::Now());
}

void ActiveMissionData::Save(SaveFile& saveFile) const {
  saveFile.SetInt(m_saveKey + "_index", MissionIndex());
  saveFile.SetString(m_saveKey + "_time", m_missionAvailableTime.ToString());
}
