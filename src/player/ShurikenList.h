// The shuriken catalogue data asset ("Shuriken/_ShurikenList"): the designs in display order.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "player/ShurikenData.h"

struct ShurikenList {
  std::vector<ShurikenData> shurikens;

  /// Reads {"shurikens": [{"id", "shurikenAnimation", "shurikenTail", "unlocked"}, ...]}.
  /// Entries that are not objects, lack an id or repeat one are reported with `file` and the
  /// key and skipped.
  static ShurikenList FromJson(const nlohmann::json& json, std::string_view file);
};
