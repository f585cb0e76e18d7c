// A small headless scene for level tests: a world with an object pool, the level components
// registered, test templates and section documents written into a temporary asset folder.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelItem.h"
#include "level/PhysicsLayers.h"
#include "level/RegisterLevelComponents.h"
#include "level/SectionExporter.h"
#include "support/TempDir.h"

namespace leveltest {

/// Counts OnDespawn calls, to tell the collectors' two ways of taking an object back apart.
class CountingItem : public LevelItem {
 public:
  static inline int despawns = 0;
  void OnDespawn() override {
    ++despawns;
    LevelItem::OnDespawn();
  }
};

// Layers of the test templates, the game's own.
constexpr int kGroundLayer = PhysicsLayer::Ground;
constexpr int kSpawnLayer = PhysicsLayer::SpawnGround;
constexpr int kEnemyLayer = PhysicsLayer::Enemy;
constexpr int kItemLayer = PhysicsLayer::LevelTrigger;

class LevelScene {
 public:
  /// With `poolTemplates`, every template gets a pool bin (sections place only pooled ones).
  explicit LevelScene(bool poolTemplates = true) : oldRoots_(engine::Resources::Roots()) {
    RegisterLevelComponents();
    engine::ComponentRegistry::Register<engine::SpriteRenderer>("SpriteRenderer");
    engine::ComponentRegistry::Register<CountingItem>("CountingItem");
    engine::Resources::SetRoots({dir_.path()});
    Template("Ground", R"({"layer": 8, "components": [{"type": "Ground"}]})");
    Template("SpawnGround", R"({"layer": 10, "components": [{"type": "SpawnGround"}]})");
    Template("ContinueSpawn", R"({"layer": 12, "components": [{"type": "ContinueSpawn"}]})");
    Template("Item", R"({"layer": 12, "components": [{"type": "CountingItem"}]})");
    Template("Enemy", R"({"layer": 11, "components": [{"type": "CountingItem"}]})");
    Template("Plain", R"({"layer": 12, "components": []})");
    Template("Sprite", R"({"layer": 12, "components": [{"type": "CountingItem"},
        {"type": "SpriteRenderer", "sortingOrder": 1}],
        "children": [{"name": "Shadow", "components": [{"type": "SpriteRenderer", "sortingOrder": 2}]}]})");
    pool_ = std::make_unique<engine::ObjectPool>(world_);
    // Sections place only pooled templates: every test template gets a bin, as the game's
    // pool list gives every level template one.
    if (poolTemplates)
      for (const std::string& name : templates_) pool_->CreateBin(name, 0, 1);
    poolTemplates_ = poolTemplates;
    engine::Log::SetCapture(true);
    engine::Log::SetQuiet(true);
    engine::Log::ClearCaptured();
    CountingItem::despawns = 0;
  }
  ~LevelScene() {
    world_.Clear();
    pool_.reset();
    engine::Log::SetQuiet(false);
    engine::Log::SetCapture(false);
    engine::Resources::SetRoots(oldRoots_);
  }

  void Template(const std::string& name, const std::string& json) {
    dir_.Write("Templates/" + name + ".json", json);
    engine::Resources::ClearCache();
    if (!pool_)
      templates_.push_back(name);
    else if (poolTemplates_)
      pool_->CreateBin(name, 0, 1);
  }
  /// A template the pool has no bin for: sections may not name it.
  void UnpooledTemplate(const std::string& name, const std::string& json) {
    dir_.Write("Templates/" + name + ".json", json);
    engine::Resources::ClearCache();
  }

  /// Exports a section source and stores it as "LevelData/NAME"; returns the bytes.
  std::vector<std::uint8_t> Section(const std::string& name, const nlohmann::json& source) {
    auto bytes = SectionExporter::Export(source, name);
    EXPECT_TRUE(bytes.has_value()) << "section source " << name << " did not export";
    if (!bytes) return {};
    WriteBytes("LevelData/" + name + ".bson", *bytes);
    return *bytes;
  }
  void WriteBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    dir_.Write(relative, std::string(bytes.begin(), bytes.end()));
  }
  void WriteText(const std::string& relative, const std::string& text) {
    dir_.Write(relative, text);
    engine::Resources::ClearCache();
  }

  /// A section of `width` with one ground piece per 4 units and a spawn marker at its start.
  static nlohmann::json PlainSection(float width, nlohmann::json extraItems = nlohmann::json::array()) {
    nlohmann::json items = nlohmann::json::array();
    for (float x = 0; x < width; x += 4) items.push_back({{"prefab", "Ground"}, {"x", x}, {"y", 0}});
    items.push_back({{"prefab", "SpawnGround"}, {"x", 0.5}, {"y", 0}});
    for (auto& e : extraItems) items.push_back(e);
    return {{"width", width}, {"items", items}};
  }

  static bool Logged(std::string_view part) {
    for (const auto& line : engine::Log::Captured())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  static std::string LogText() {
    std::string all;
    for (const auto& line : engine::Log::Captured()) all += line + "\n";
    return all;
  }

  engine::World& world() { return world_; }
  engine::ObjectPool& pool() { return *pool_; }
  const testsupport::TempDir& dir() const { return dir_; }

 private:
  std::vector<std::filesystem::path> oldRoots_;
  std::vector<std::string> templates_;
  bool poolTemplates_ = true;
  testsupport::TempDir dir_;
  engine::World world_;
  std::unique_ptr<engine::ObjectPool> pool_;
};

}  // namespace leveltest
