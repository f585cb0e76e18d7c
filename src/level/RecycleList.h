// The list of object pools to set up at start ("Recycle/RecycleList"); every template a section
// names must be in it.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "level/RecycleData.h"

namespace engine {
class ObjectPool;
}

struct RecycleList {
  static constexpr std::string_view kResource = "Recycle/RecycleList";

  std::vector<RecycleData> recycleList;

  /// Entries without a template, or with a bad count, are reported against `file` and skipped.
  static RecycleList FromJson(const nlohmann::json& value, std::string_view file);
  /// The list at "Recycle/RecycleList"; empty (with the fault logged) when missing.
  static RecycleList Load();

  bool Contains(std::string_view prefab) const;
  /// One recycle bin per entry. Returns how many bins could be made.
  int RegisterBins(engine::ObjectPool& pool) const;
};
