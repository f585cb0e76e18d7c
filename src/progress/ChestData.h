// One saved chest slot: the kind of chest, its wait, whether its timer runs and the local time
// at which it may be opened.
#pragma once

#include <string>

#include "progress/ChestAwardType.h"
#include "storage/DateTime.h"
#include "storage/HXRuntimeInt.h"
#include "storage/SaveFile.h"

class ChestData {
 public:
  /// Reads saveKey + "_time" (date-time text; missing or unreadable: the present moment),
  /// "_waitTime", "_timerOn" and "_type" (ints). The given default time is not used.
  ChestData(SaveFile& saveFile, std::string saveKey, ChestAwardType defaultChestType, DateTime defaultAvailableTime);

  ChestAwardType ChestType() const { return static_cast<ChestAwardType>(m_chestType.Value()); }
  void SetChestType(ChestAwardType type) { m_chestType.SetValue(type); }
  DateTime ChestAvailableTime() const { return m_chestAvailableTime; }
  void SetChestAvailableTime(DateTime time) { m_chestAvailableTime = time; }
  bool TimerOn() const { return m_timerOn.Value() != 0; }
  void SetTimerOn(bool on) { m_timerOn.SetValue(on ? 1 : 0); }
  int WaitTimeInMinutes() const { return m_waitTime.Value(); }
  void SetWaitTimeInMinutes(int minutes) { m_waitTime.SetValue(minutes); }
  void Save(SaveFile& saveFile) const;

 private:
  DateTime m_chestAvailableTime;
  HXRuntimeInt m_chestType;
  std::string m_saveKey;
  HXRuntimeInt m_timerOn;
  HXRuntimeInt m_waitTime;
};
