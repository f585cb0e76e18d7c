// Every template a section names, exported and placed through the real game scene, stands where
// its section source puts it: an object the loader cannot place would sit at the level's origin.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/SectionSources.h"
#include "engine/pool/ObjectPool.h"
#include "level/LevelItem.h"
#include "level/SectionExporter.h"
#include "level/SectionPlacement.h"
#include "support/SceneFixture.h"

namespace {

class SectionItemPlacement : public testsupport::SceneFixture {};

TEST_F(SectionItemPlacement, EveryTemplateASectionNamesStandsWhereTheSectionPutsIt) {
  LoadScene();
  std::set<std::string> prefabs;
  for (const auto& [name, section] : contenttest::SectionSources::Get().sections())
    for (const contenttest::Item& item : section.items) prefabs.insert(item.prefab);
  ASSERT_TRUE(prefabs.count("GoldPickup"));

  const engine::Vec2 offset{200.0f, 0.0f};
  const engine::Vec2 local{3.25f, 1.5f};
  std::vector<LevelItem*> items;
  for (const std::string& prefab : prefabs) {
    nlohmann::json source = {{"width", 8}, {"items", {{{"prefab", prefab}, {"x", local.x}, {"y", local.y}}}}};
    auto bytes = SectionExporter::Export(source, "One" + prefab);
    ASSERT_TRUE(bytes.has_value()) << prefab;
    items.clear();
    auto result = SectionPlacement::Place(*bytes, "One" + prefab, offset, items);
    ASSERT_TRUE(result.ok) << prefab;
    ASSERT_EQ(items.size(), 1u) << prefab << " has no LevelItem: the section cannot place it";
    EXPECT_EQ(items[0]->transform().position(), offset + local) << prefab;
    LevelItem::Despawn(items[0]);
  }
}

}  // namespace
