/*
 * Loads a mission catalogue and maps a catalogue position onto a stored record. Load hands the
 * asset's JSON to FromJson, which makes one record per entry; GetMissionAtIndex then folds
 * positions past the end back into the list.
 */
#include "progress/MissionList.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

// Needs a non-empty list, since the remainder divides by the length; GetMissionAtIndex returns
// early for an empty one.
int MissionList::GetModIndex(int index) const {
  const int length = static_cast<int>(missions.size());
  if (index < length) return index;
  return index % length + REPEAT_MISSIONS_AT;
}

// With 230 records, position 270 maps to 40 + 200 = 240, still past the end, and then to 10 + 200
// = 210. Each further round lowers the index by the length minus 200, so the loop ends.
int MissionList::GetMissionAtIndex(int index) const {
  const int length = static_cast<int>(missions.size());
  if (length == 0) return 0;
  if (index < 0) index = 0;
  // With REPEAT_MISSIONS_AT or fewer records the mapping would never come below the length
  // and loop for ever; such a short catalogue is served round and round instead.
  if (length <= REPEAT_MISSIONS_AT) return index % length;
  while (index >= length) index = GetModIndex(index);
  return index;
}

MissionList MissionList::FromJson(const nlohmann::json& value, std::string_view file) {
  MissionList list;
  const engine::Fields root(value, file);
  auto it = value.is_object() ? value.find("missions") : value.end();
  if (!root.Has("missions") || !it->is_array()) {
    engine::Log::DataError(file, "missions", "a catalogue needs a list of mission records");
    return list;
  }
  root.ReportUnknownKeys("a mission catalogue");
  list.missions.reserve(it->size());
  // An entry that is not an object is stored as a default record, not dropped, so the positions
  // after it do not shift.
  for (size_t i = 0; i < it->size(); ++i)
    list.missions.push_back(MissionData::FromJson((*it)[i], file, "missions[" + std::to_string(i) + "]"));
  return list;
}

MissionList MissionList::Load(std::string_view path) {
  const nlohmann::json* j = engine::Resources::LoadJson(path);
  if (!j) return {};
  return FromJson(*j, engine::Resources::Resolve(path).string());
}
