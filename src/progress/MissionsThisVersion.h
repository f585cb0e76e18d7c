// The saved count of missions finished since the rating question was last offered.
#pragma once

#include <string>

#include "storage/HXRuntimeInt.h"
#include "storage/SaveFile.h"

class MissionsThisVersion {
 public:
  /// Reads the value from `saveKey` (an int).
  MissionsThisVersion(SaveFile& saveFile, std::string saveKey, int defaultValue);

  int MissionCount() const { return m_missionCount.Value(); }
  void SetMissionCount(int value) { m_missionCount.SetValue(value); }
  void Save(SaveFile& saveFile) const;

 private:
  HXRuntimeInt m_missionCount;
  std::string m_saveKey;
};
