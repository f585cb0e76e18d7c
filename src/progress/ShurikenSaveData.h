// The saved shuriken choice: the design in use and the designs unlocked, in unlock order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/HXRuntimeInt.h"
#include "storage/SaveFile.h"

class ShurikenSaveData {
 public:
  /// Reads saveKey + "_cur" (int) and saveKey + "_list" (ids joined by ","). Pieces of the list
  /// that are not decimal integers, and repeated ids, are dropped.
  ShurikenSaveData(SaveFile& saveFile, std::string saveKey, int defaultShurikenID);

  int ShurikenID() const { return m_shurikenId.Value(); }
  void SetShurikenID(int id) { m_shurikenId.SetValue(id); }
  /// The live list, in unlock order, without repeats.
  std::vector<int>& UnlockedShurikens() { return m_unlockedShurikens; }
  const std::vector<int>& UnlockedShurikens() const { return m_unlockedShurikens; }
  /// Appends `id` unless it is already there.
  void AddUnlockedShuriken(int id);
  void Save(SaveFile& saveFile) const;

  /// The list text form: "3,1,2"; "" for an empty list.
  static std::string JoinList(const std::vector<int>& ids);
  /// Parses the text form, dropping bad pieces and repeats.
  static std::vector<int> ParseList(std::string_view text);

 private:
  HXRuntimeInt m_shurikenId;
  std::vector<int> m_unlockedShurikens;
  std::string m_saveKey;
};
