// One saved mission slot: the catalogue index of its mission and the local time from which it
// may be played.
#pragma once

#include <string>

#include "storage/DateTime.h"
#include "storage/HXRuntimeInt.h"
#include "storage/SaveFile.h"

class ActiveMissionData {
 public:
  /// Reads saveKey + "_index" (int) and saveKey + "_time" (date-time text). A missing or
  /// unreadable time is the present moment, so the slot is available at once; the given
  /// default time is not used (callers pass the present moment anyway).
  ActiveMissionData(SaveFile& saveFile, std::string saveKey, int defaultValue, DateTime defaultAvailableTime);

  int MissionIndex() const { return m_missionIndex.Value(); }
  void SetMissionIndex(int index) { m_missionIndex.SetValue(index); }
  DateTime MissionAvailableTime() const { return m_missionAvailableTime; }
  void SetMissionAvailableTime(DateTime time) { m_missionAvailableTime = time; }
  void Save(SaveFile& saveFile) const;

 private:
  HXRuntimeInt m_missionIndex;
  DateTime m_missionAvailableTime;
  std::string m_saveKey;
};
