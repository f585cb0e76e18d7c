/*
 * Builds the catalogue from JSON and keeps the order of the entries. A bad top level gives an
 * empty list; below that, an entry without a usable, unique id is dropped, while missing art is
 * only reported.
 */
#include "player/ShurikenList.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"

ShurikenList ShurikenList::FromJson(const nlohmann::json& json, std::string_view file) {
  ShurikenList list;
  if (!json.is_object() || !json.contains("shurikens") || !json["shurikens"].is_array()) {
    engine::Log::DataError(file, "shurikens", "missing or not a list; the catalogue is empty");
    return list;
  }
  engine::Fields root(json, file);
  const size_t n = root.ArraySize("shurikens");
  for (size_t i = 0; i < n; ++i) {
    const std::string where = "shurikens[" + std::to_string(i) + "]";
    if (!json["shurikens"][i].is_object()) {
      engine::Log::DataError(file, where, "is not an object; skipped");
      continue;
    }
    engine::Fields f = root.Element("shurikens", i);
    ShurikenData data;
    // The id has to be read, because the default 0 would pass for a real design's id.
    if (!f.Has("id") || !f.Get("id", data.id)) {
      engine::Log::DataError(file, where + ".id", "missing or not an integer; entry skipped");
      continue;
    }
    // The first entry with an id wins: ids 0, 3, 3 give two designs and one report.
    if (std::any_of(list.shurikens.begin(), list.shurikens.end(),
                    [&](const ShurikenData& s) { return s.id == data.id; })) {
      engine::Log::DataError(file, where + ".id", "repeats id " + std::to_string(data.id) + "; entry skipped");
      continue;
    }
    // The design stays in the list with an empty path, so its animationName() is empty too.
    if (!f.Get("shurikenAnimation", data.shurikenAnimation))
      engine::Log::DataError(file, where + ".shurikenAnimation", "missing; the design has no spin animation");
    if (!f.Get("shurikenTail", data.shurikenTail))
      engine::Log::DataError(file, where + ".shurikenTail", "missing; the design has no trail sprite");
    // Optional and not reported when absent; ShurikenManager clears this flag on loading anyway.
    f.Get("unlocked", data.unlocked);
    list.shurikens.push_back(std::move(data));
  }
  root.ReportUnknownKeys("the shuriken catalogue");
  return list;
}
