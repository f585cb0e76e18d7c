/*
 * Loads one integer from the save file under a key and writes it back under the same key.
 */
#include "progress/HighScoreItem.h"

HighScoreItem::HighScoreItem(SaveFile& saveFile, std::string saveKey, int defaultValue)
    : m_highscore(0), m_saveKey(std::move(saveKey)) {
  m_highscore.SetValue(saveFile.GetInt(m_saveKey, defaultValue));
}

void HighScoreItem::Save(SaveFile& saveFile) const { saveFile.SetInt(m_saveKey, m_highscore.Value()); }
