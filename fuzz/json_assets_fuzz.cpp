// Fuzz target: a JSON data asset from outside, read by each reader of the game's catalogues
// (missions, section pools, shuriken designs) and built as an object template. Faults are
// reported and skipped; nothing may crash. Whatever the quick JSON reader takes, nlohmann's
// parser must read to the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "app/RegisterAll.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/JsonQuickParse.h"
#include "player/ShurikenList.h"
#include "progress/LevelGroup.h"
#include "progress/MissionList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    engine::Log::SetQuiet(true);
    RegisterAllComponents();
    return true;
  }();
  (void)ready;
  if (auto quick = engine::QuickParseJson(std::string_view(reinterpret_cast<const char*>(data), size), 256)) {
    auto reference = nlohmann::json::parse(data, data + size, nullptr, false);
    if (reference.is_discarded() || !engine::IdenticalJson(*quick, reference)) std::abort();
  }
  auto json = engine::Resources::ParseJson(std::span<const std::uint8_t>(data, size), "fuzz.json");
  if (!json) return 0;
  (void)MissionList::FromJson(*json, "fuzz.json");
  (void)LevelGroup::FromJson(*json, "fuzz.json", "levelList");
  (void)ShurikenList::FromJson(*json, "fuzz.json");
  if (json->is_object()) {
    engine::World world;
    engine::Templates::InstantiateJson(world, *json, "fuzz.json");
    world.Clear();
  }
  return 0;
}
