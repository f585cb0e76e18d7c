// One section placement with warm pools: decode the document, spawn every item from the pool,
// load it, link it. Reports the time per placement and the heap allocations per placement.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>

#include "CountingNew.h"
#include "app/RegisterAll.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/pool/ObjectPool.h"
#include "level/LevelItem.h"
#include "level/SectionExporter.h"
#include "level/SectionPlacement.h"
#include "level/SectionResource.h"

namespace {

void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// About 60 items: ground, markers, sprites with a child renderer and riders on platforms.
nlohmann::json SixtyItemSection() {
  nlohmann::json items = nlohmann::json::array();
  for (int i = 0; i < 20; ++i) items.push_back({{"prefab", "BenchGround"}, {"x", i * 4}, {"y", 0}});
  items.push_back({{"prefab", "BenchMarker"}, {"x", 0.5}, {"y", 0}});
  for (int i = 0; i < 13; ++i) {
    const int platform = 1000 + i;
    items.push_back({{"prefab", "BenchSprite"}, {"id", platform}, {"x", i * 6}, {"y", 2}, {"sortingOrder", {{"", 4}}}});
    items.push_back({{"prefab", "BenchSprite"}, {"id", 2000 + i}, {"parent", platform}, {"x", i * 6 + 1}, {"y", 3}});
    items.push_back({{"prefab", "BenchItem"}, {"id", 3000 + i}, {"parent", platform}, {"x", i * 6 + 2}, {"y", 3}});
  }
  return {{"width", 80}, {"items", items}};
}

// `count` items in groups of four: a ground piece, a sprite, and a sprite and an item riding on
// that sprite; the same mix whatever the count, so the cost per item can be compared.
nlohmann::json MixedSection(int count) {
  nlohmann::json items = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    const int group = i / 4;
    const int platform = 1000 + group;
    switch (i % 4) {
      case 0:
        items.push_back({{"prefab", "BenchGround"}, {"x", group * 4}, {"y", 0}});
        break;
      case 1:
        items.push_back({{"prefab", "BenchSprite"}, {"id", platform}, {"x", group * 4}, {"y", 2}});
        break;
      case 2:
        items.push_back(
            {{"prefab", "BenchSprite"}, {"id", 2000 + group}, {"parent", platform}, {"x", group * 4 + 1}, {"y", 3}});
        break;
      default:
        items.push_back(
            {{"prefab", "BenchItem"}, {"id", 3000 + group}, {"parent", platform}, {"x", group * 4 + 2}, {"y", 3}});
    }
  }
  return {{"width", count}, {"items", items}};
}

// `count` skinned ground pieces all on the same spot: each one placed meets all the others.
nlohmann::json OverlappingGround(int count) {
  nlohmann::json items = nlohmann::json::array();
  for (int i = 0; i < count; ++i) items.push_back({{"prefab", "BenchSkinnedGround"}, {"x", 0}, {"y", 0}});
  return {{"width", 4}, {"items", items}};
}

class PlacementScene {
 public:
  explicit PlacementScene(const nlohmann::json& section = SixtyItemSection(), int binSize = 40) {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("tobikage-bench-" + std::to_string(rd()));
    WriteFile(dir_ / "Templates/BenchGround.json", R"({"layer": 8, "components": [{"type": "Ground"}]})");
    WriteFile(dir_ / "Templates/BenchMarker.json", R"({"layer": 10, "components": [{"type": "SpawnGround"}]})");
    WriteFile(dir_ / "Templates/BenchItem.json", R"({"layer": 12, "components": [{"type": "LevelItem"}]})");
    WriteFile(dir_ / "Templates/BenchSprite.json",
              R"({"layer": 12, "components": [{"type": "LevelItem"}, {"type": "SpriteRenderer"}],
                  "children": [{"name": "Shadow", "components": [{"type": "SpriteRenderer"}]}]})");
    WriteFile(dir_ / "Templates/BenchSkinnedGround.json",
              R"({"layer": 8, "components": [{"type": "Ground"}, {"type": "BoxCollider2D", "size": [4, 1]},
                  {"type": "GroundSkin", "shape": "block_4", "tile": "Tile", "edgeLeft": "EdgeLeft", "edgeRight": "EdgeRight"}],
                  "children": [{"name": "Tile", "components": [{"type": "SpriteRenderer"}]},
                               {"name": "EdgeLeft", "components": [{"type": "SpriteRenderer"}]},
                               {"name": "EdgeRight", "components": [{"type": "SpriteRenderer"}]}]})");
    engine::Resources::SetRoots({dir_});
    RegisterAllComponents();
    engine::Log::SetQuiet(true);
    bytes = *SectionExporter::Export(section, "Bench");
    physics = std::make_unique<engine::Physics2D>(world);
    pool = std::make_unique<engine::ObjectPool>(world);
    for (const char* t : {"BenchGround", "BenchMarker", "BenchItem", "BenchSprite", "BenchSkinnedGround"})
      pool->CreateBin(t, binSize, 8);
    items.reserve(static_cast<size_t>(binSize) * 4);
  }
  ~PlacementScene() {
    world.Clear();
    pool.reset();
    physics.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void ReturnAll() {
    // One frame between placements, as in the game: the placed objects' first Start runs and
    // the world's queue of objects waiting to start empties.
    world.Frame(0.0f, false);
    spawned.clear();
    pool->SpawnedObjects(spawned);
    for (auto* go : spawned)
      if (auto* item = go->GetComponent<LevelItem>()) item->DeParentChildren();
    for (auto* go : spawned) pool->Despawn(go);
  }

  engine::World world;
  std::unique_ptr<engine::Physics2D> physics;
  std::unique_ptr<engine::ObjectPool> pool;
  std::vector<std::uint8_t> bytes;
  std::vector<LevelItem*> items;
  std::vector<engine::GameObject*> spawned;

 private:
  std::filesystem::path dir_;
};

void BM_PlaceSection(benchmark::State& state) {
  PlacementScene scene;
  // Warm-up: the pools and the scratch lists reach their working size.
  for (int i = 0; i < 3; ++i) {
    scene.items.clear();
    SectionPlacement::Place(scene.bytes, "Bench", {0, -1}, scene.items);
    SectionPlacement::Link(scene.items);
    scene.ReturnAll();
  }
  long allocations = 0;
  int placed = 0;
  for (auto _ : state) {
    scene.items.clear();
    g_allocations = 0;
    g_counting = true;
    auto result = SectionPlacement::Place(scene.bytes, "Bench", {0, -1}, scene.items);
    SectionPlacement::Link(scene.items);
    g_counting = false;
    allocations += g_allocations;
    placed += result.spawned;
    benchmark::DoNotOptimize(result);
    state.PauseTiming();
    scene.ReturnAll();
    state.ResumeTiming();
  }
  state.counters["items"] = benchmark::Counter(static_cast<double>(placed) / static_cast<double>(state.iterations()));
  state.counters["allocs_per_placement"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlaceSection)->Unit(benchmark::kMicrosecond);

// Placement against the section's item count: with decoding and placing linear in items, the
// time per item (items_per_second) stays flat from 80 to 800 items.
// The section is held as the game holds it (validated at its first placement only).
void PlaceRepeatedly(benchmark::State& state, const nlohmann::json& section, int binSize) {
  PlacementScene scene(section, binSize);
  const SectionResource resource{"Bench", scene.bytes};
  scene.items.clear();
  SectionPlacement::Place(resource, {0, -1}, scene.items);
  SectionPlacement::Link(scene.items);
  scene.ReturnAll();
  long placed = 0;
  for (auto _ : state) {
    scene.items.clear();
    auto result = SectionPlacement::Place(resource, {0, -1}, scene.items);
    SectionPlacement::Link(scene.items);
    placed += result.spawned;
    benchmark::DoNotOptimize(result);
    state.PauseTiming();
    scene.ReturnAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(placed);
}

void BM_PlaceSectionItems(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  PlaceRepeatedly(state, MixedSection(count), count);
}
BENCHMARK(BM_PlaceSectionItems)->Arg(80)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// Ground skinning when every piece meets every other one.
void BM_PlaceOverlappingGround(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  PlaceRepeatedly(state, OverlappingGround(count), count);
}
BENCHMARK(BM_PlaceOverlappingGround)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
