// Fuzz target: a section document from outside is decoded and placed into a scene with warm
// pools, then everything goes back. Faults must be reported, never crash or leak objects.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include "app/RegisterAll.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "level/LevelItem.h"
#include "level/SectionPlacement.h"

namespace {

struct FuzzScene {
  FuzzScene() {
    dir = std::filesystem::temp_directory_path() / "tobikage-sections-fuzz";
    Write("Templates/Ground.json", R"({"layer": 8, "components": [{"type": "Ground"}]})");
    Write("Templates/Item.json", R"({"layer": 12, "components": [{"type": "LevelItem"}, {"type": "SpriteRenderer"}],
        "children": [{"name": "Shadow", "components": [{"type": "SpriteRenderer"}]}]})");
    Write("Templates/Plain.json", R"({"layer": 12})");
    // A template with no bin: a section naming it is refused, never placed.
    Write("Templates/Panel.json", R"({"layer": 5, "components": [{"type": "LevelItem"}]})");
    engine::Resources::SetRoots({dir});
    RegisterAllComponents();
    engine::Log::SetQuiet(true);
    pool = std::make_unique<engine::ObjectPool>(world);
    for (const char* t : {"Ground", "Item", "Plain"}) pool->CreateBin(t, 8, 8);
  }
  void Write(const char* relative, const char* text) {
    std::filesystem::create_directories((dir / relative).parent_path());
    std::ofstream(dir / relative, std::ios::binary) << text;
  }
  void ReturnAll() {
    spawned.clear();
    pool->SpawnedObjects(spawned);
    for (auto* go : spawned)
      if (auto* item = go->GetComponent<LevelItem>()) item->DeParentChildren();
    for (auto* go : spawned) pool->Despawn(go);
  }

  std::filesystem::path dir;
  engine::World world;
  std::unique_ptr<engine::ObjectPool> pool;
  std::vector<LevelItem*> items;
  std::vector<engine::GameObject*> spawned;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzScene scene;
  // Copy so that reading past the end is caught by the address sanitizer.
  std::vector<std::uint8_t> bytes(data, data + size);
  scene.items.clear();
  SectionPlacement::Result placed = SectionPlacement::Place(bytes, "Fuzz", {3.0f, -1.0f}, scene.items);
  SectionPlacement::Link(scene.items);
  SectionPlacement::ReadWidth(bytes, "Fuzz");
  if (scene.pool->inUseCount() != placed.spawned) __builtin_trap();
  scene.ReturnAll();
  if (scene.pool->inUseCount() != 0) __builtin_trap();
  return 0;
}
