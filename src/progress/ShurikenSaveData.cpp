/*
 * Keeps the shuriken in use and the unlocked ids in memory and moves them to and from two save
 * keys that share one prefix. The constructor parses the list text and Save joins it again, so
 * order survives a round trip.
 */
#include "progress/ShurikenSaveData.h"

#include <algorithm>
#include <charconv>

ShurikenSaveData::ShurikenSaveData(SaveFile& saveFile, std::string saveKey, int defaultShurikenID)
    : m_shurikenId(0), m_saveKey(std::move(saveKey)) {
  // Reads m_saveKey because the saveKey parameter has already been moved from.
  m_shurikenId.SetValue(saveFile.GetInt(m_saveKey + "_cur", defaultShurikenID));
  m_unlockedShurikens = ParseList(saveFile.GetString(m_saveKey + "_list", ""));
}

void ShurikenSaveData::AddUnlockedShuriken(int id) {
  if (std::find(m_unlockedShurikens.begin(), m_unlockedShurikens.end(), id) == m_unlockedShurikens.end())
    m_unlockedShurikens.push_back(id);
}

void ShurikenSaveData::Save(SaveFile& saveFile) const {
  saveFile.SetInt(m_saveKey + "_cur", ShurikenID());
  saveFile.SetString(m_saveKey + "_list", JoinList(m_unlockedShurikens));
}

std::string ShurikenSaveData::JoinList(const std::vector<int>& ids) {
  std::string s;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i) s += ',';
    s += std::to_string(ids[i]);
  }
  return s;
}

std::vector<int> ShurikenSaveData::ParseList(std::string_view text) {
  std::vector<int> ids;
  size_t start = 0;
  // The bound includes text.size(), so empty text or a trailing comma gives one last empty piece,
  // which is dropped below.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = text.substr(start, end - start);
    int id = 0;
    const char* first = piece.data();
    const char* last = piece.data() + piece.size();
    if (!piece.empty() && *first == '+') ++first;  // a decimal integer may carry its sign
    auto [ptr, ec] = std::from_chars(first, last, id);
    // Requiring ptr == last rejects partly numeric pieces, and ec rejects overflow: "3,,7x,+3,2"
    // gives 3 and 2.
    if (!piece.empty() && ec == std::errc() && ptr == last && first != last &&
        std::find(ids.begin(), ids.end(), id) == ids.end())
      ids.push_back(id);
    start = end + 1;
  }
  return ids;
}
