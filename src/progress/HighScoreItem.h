// A saved best or running total (the endless best distance, the experience points).
#pragma once

#include <string>

#include "storage/HXRuntimeInt.h"
#include "storage/SaveFile.h"

class HighScoreItem {
 public:
  /// Reads the value from `saveKey` (an int).
  HighScoreItem(SaveFile& saveFile, std::string saveKey, int defaultValue);

  int HighScore() const { return m_highscore.Value(); }
  void SetHighScore(int value) { m_highscore.SetValue(value); }
  void Save(SaveFile& saveFile) const;

 private:
  HXRuntimeInt m_highscore;
  std::string m_saveKey;
};
