// The saved catalogue index of the mission most recently dealt into a mission slot.
#pragma once

#include <string>

#include "storage/HXRuntimeInt.h"
#include "storage/SaveFile.h"

class CurrentMission {
 public:
  /// Reads the value from `saveKey` (an int).
  CurrentMission(SaveFile& saveFile, std::string saveKey, int defaultValue);

  int MissionIndex() const { return m_missionIndex.Value(); }
  void SetMissionIndex(int value) { m_missionIndex.SetValue(value); }
  void Save(SaveFile& saveFile) const;

 private:
  HXRuntimeInt m_missionIndex;
  std::string m_saveKey;
};
