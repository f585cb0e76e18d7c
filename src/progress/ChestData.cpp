/*
 * Loads a chest slot from four keys that share a prefix and writes the same four back; setters
 * change only the copy held here until Save.
 */
#include "progress/ChestData.h"

ChestData::ChestData(SaveFile& saveFile, std::string saveKey, ChestAwardType defaultChestType,
                     DateTime /*defaultAvailableTime*/)
    : m_chestType(0), m_saveKey(std::move(saveKey)), m_timerOn(0), m_waitTime(0) {
  // With the present moment as its time, a chest counts as due: ChestManager no longer sees its
  // timer as running.
  m_chestAvailableTime = DateTime::ParseOr(saveFile.GetString(m_saveKey + "_time", ""), DateTime::Now());
  m_waitTime.SetValue(saveFile.GetInt(m_saveKey + "_waitTime", 0));
  // Any stored value other than 0 is brought to 1.
  m_timerOn.SetValue(saveFile.GetInt(m_saveKey + "_timerOn", 0) != 0 ? 1 : 0);
  m_chestType.SetValue(saveFile.GetInt(m_saveKey + "_type", defaultChestType));
}

void ChestData::Save(SaveFile& saveFile) const {
  saveFile.SetString(m_saveKey + "_time", m_chestAvailableTime.ToString());
  saveFile.SetInt(m_saveKey + "_type", m_chestType.Value());
  saveFile.SetInt(m_saveKey + "_waitTime", m_waitTime.Value());
  saveFile.SetInt(m_saveKey + "_timerOn", TimerOn() ? 1 : 0);
}
