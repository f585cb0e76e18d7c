// Parent linking within a section, detaching before despawn, and the two collectors.
#include <gtest/gtest.h>

#include "level/LevelTestScene.h"
#include "level/SectionPlacement.h"
#include "level/TheCollector.h"
#include "level/TheCollectorGround.h"

namespace {

using leveltest::CountingItem;
using leveltest::LevelScene;

// Checks how placed items are tied to each other and how they go back to the pool. A section is
// exported, placed and then linked, and the tests follow what happens to riders when their parent
// is despawned or collected. Linking is a separate pass after placement, since an item may name a
// parent that comes later in the section. The pool's spawned state and the static
// CountingItem::despawns counter, which a new LevelScene resets, show which way an object went
// back.
class LinkingTest : public ::testing::Test {
 protected:
  LevelScene scene;
  std::vector<LevelItem*> items;

  void Place(const nlohmann::json& source) {
    auto bytes = scene.Section("Linked", source);
    // A failed ASSERT returns from this helper alone, so Link is skipped while the calling test
    // carries on.
    ASSERT_TRUE(SectionPlacement::Place(bytes, "Linked", {10, -1}, items).ok);
    SectionPlacement::Link(items);
  }
};

TEST_F(LinkingTest, ChildRidesOnItsParentAndIsDetachedBeforeTheParentGoesBack) {
  Place({{"width", 8},
         {"items",
          {{{"prefab", "Item"}, {"id", 5}, {"x", 3}, {"y", 2}, {"parent", 9}},
           {{"prefab", "Item"}, {"id", 9}, {"x", 1}, {"y", 1}},
           {{"prefab", "Item"}, {"id", 6}, {"x", 4}, {"y", 0}, {"parent", 77}}}}});
  ASSERT_EQ(items.size(), 3u);
  LevelItem* child = items[0];
  LevelItem* platform = items[1];
  LevelItem* orphan = items[2];
  // The child comes first in the section and its parent second, so the link reaches forward.
  ASSERT_EQ(child->transform().parent(), &platform->transform());
  // Offset (10, -1) plus the item's own (3, 2).
  EXPECT_EQ(child->transform().position(), engine::Vec2(13, 1));  // world position kept
  EXPECT_EQ(orphan->transform().parent(), nullptr);               // names no item: unattached
  ASSERT_EQ(platform->LevelItemChildren().size(), 1u);

  // The platform stood at (11, 0), so this moves it by 10 in x and takes the child from 13 to 23.
  platform->transform().SetPosition({21, 0});  // the platform moves; its rider with it
  EXPECT_EQ(child->transform().position(), engine::Vec2(23, 1));

  LevelItem::Despawn(platform);
  // One call, for the platform; the child is a CountingItem too and would have made it two had it
  // gone back as well.
  EXPECT_EQ(CountingItem::despawns, 1);
  EXPECT_FALSE(scene.pool().IsSpawned(&platform->gameObject()));
  EXPECT_EQ(child->transform().parent(), nullptr);
  EXPECT_TRUE(child->gameObject().activeInHierarchy());
  EXPECT_EQ(child->transform().position(), engine::Vec2(23, 1));  // stays where it was
  EXPECT_TRUE(platform->levelItemChildren().empty());
}

// Links are made in section order: item 1 is refused as its own parent, item 2 goes under item 3,
// and item 3 is then refused under item 2, which already rides on it.
TEST_F(LinkingTest, SelfAndMutualParentsDoNotLoop) {
  Place({{"width", 8},
         {"items",
          {{{"prefab", "Item"}, {"id", 1}, {"parent", 1}},
           {{"prefab", "Item"}, {"id", 2}, {"parent", 3}},
           {{"prefab", "Item"}, {"id", 3}, {"parent", 2}}}}});
  EXPECT_EQ(items[0]->transform().parent(), nullptr);
  EXPECT_EQ(items[1]->transform().parent(), &items[2]->transform());
  EXPECT_EQ(items[2]->transform().parent(), nullptr);  // would close a cycle
  EXPECT_TRUE(items[1]->LevelItemChildren().empty());
  EXPECT_EQ(items[2]->LevelItemChildren().size(), 1u);
}

// Ids in no order, negative ones among them: every rider finds its own parent, before or after
// it in the section, and one naming a missing id stays unattached.
TEST_F(LinkingTest, RidersFindTheirParentsWhateverOrderTheIdsComeIn) {
  Place({{"width", 8},
         {"items",
          {{{"prefab", "Item"}, {"id", 30}, {"parent", 4}},
           {{"prefab", "Item"}, {"id", 4}},
           {{"prefab", "Item"}, {"id", 2}},
           {{"prefab", "Item"}, {"id", -7}, {"parent", 4}},
           {{"prefab", "Item"}, {"id", 12}, {"parent", -7}},
           {{"prefab", "Item"}, {"id", 3}, {"parent", 5}},
           {{"prefab", "Item"}, {"id", 1}, {"parent", 2}}}}});
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(items[0]->transform().parent(), &items[1]->transform());
  EXPECT_EQ(items[3]->transform().parent(), &items[1]->transform());
  // Item 12 rides on -7, which itself rides on 4, so a negative id can serve as a parent and
  // chains are kept.
  EXPECT_EQ(items[4]->transform().parent(), &items[3]->transform());
  EXPECT_EQ(items[5]->transform().parent(), nullptr);
  EXPECT_EQ(items[6]->transform().parent(), &items[2]->transform());
  // Direct riders only, ids 30 and -7; id 12 counts for -7.
  EXPECT_EQ(items[1]->LevelItemChildren().size(), 2u);
}

TEST_F(LinkingTest, AChildThatLeftItsParentIsNotPulledAwayLater) {
  Place({{"width", 8}, {"items", {{{"prefab", "Item"}, {"id", 1}}, {{"prefab", "Item"}, {"id", 2}, {"parent", 1}}}}});
  LevelItem* platform = items[0];
  LevelItem* child = items[1];
  // The child goes back alone and is reused under another object before its old parent goes.
  LevelItem::Despawn(child);
  engine::GameObject* other = scene.world().CreateGameObject("Other");
  engine::GameObject* reused = scene.pool().Spawn("Item", {0, 0}, 0, &other->transform());
  // The case depends on the pool handing out the very object just returned, since only then could
  // the old parent mistake it for its rider.
  ASSERT_EQ(reused, &child->gameObject());
  LevelItem::Despawn(platform);
  // Despawning the platform may release only what still hangs under it; detaching every former
  // rider would tear this object off its new parent.
  EXPECT_EQ(reused->transform().parent(), &other->transform());
}

class CollectorTest : public ::testing::Test {
 protected:
  LevelScene scene;

  template <typename T>
  T* Make() {
    return scene.world().CreateGameObject("Collector")->AddComponent<T>();
  }
};

TEST_F(CollectorTest, CollectorDespawnsLevelObjectsWithOnDespawnAndDetachesTheirChildren) {
  auto* collector = Make<TheCollector>();
  // The masks hold one bit per layer. Items and enemies go into different masks, so each takes its
  // own way back.
  collector->m_ItemsToCollect = 1u << leveltest::kItemLayer;
  collector->m_NonItemsToCollect = 1u << leveltest::kEnemyLayer;
  engine::GameObject* parent = scene.pool().Spawn("Item", {2, 0});
  engine::GameObject* child = scene.pool().Spawn("Item", {3, 0});
  // These objects come straight from the pool and not from a section, so the ids that Link matches
  // are set by hand.
  child->GetComponent<LevelItem>()->parentInstanceID = 1;
  parent->GetComponent<LevelItem>()->instanceID = 1;
  std::vector<LevelItem*> list = {parent->GetComponent<LevelItem>(), child->GetComponent<LevelItem>()};
  SectionPlacement::Link(list);
  ASSERT_EQ(child->transform().parent(), &parent->transform());

  collector->Collect(*parent);
  EXPECT_EQ(CountingItem::despawns, 1);
  EXPECT_FALSE(scene.pool().IsSpawned(parent));
  EXPECT_TRUE(scene.pool().IsSpawned(child));
  EXPECT_EQ(child->transform().parent(), nullptr);

  // A non-item layer goes back directly, without OnDespawn; other layers are left alone.
  engine::GameObject* enemy = scene.pool().Spawn("Enemy", {0, 0});
  engine::GameObject* ground = scene.pool().Spawn("Ground", {0, 0});
  collector->Collect(*enemy);
  collector->Collect(*ground);
  // Still the one call from the parent above. Enemy also carries a CountingItem, so an OnDespawn
  // on its way back would have made this 2.
  EXPECT_EQ(CountingItem::despawns, 1);
  EXPECT_FALSE(scene.pool().IsSpawned(enemy));
  EXPECT_TRUE(scene.pool().IsSpawned(ground));
}

TEST_F(CollectorTest, GroundCollectorTakesGroundBackWithoutOnDespawn) {
  auto* collector = Make<TheCollectorGround>();
  // The item layer is included so that Plain passes the mask and is held back only by its lack of
  // a LevelItem.
  collector->m_Ground = (1u << leveltest::kGroundLayer) | (1u << leveltest::kItemLayer);
  // The stock Ground template has no CountingItem and could not show an OnDespawn call. Template
  // also makes the bin here, as the scene pools its templates.
  scene.Template("GroundCounting", R"({"layer": 8, "components": [{"type": "CountingItem"}]})");
  engine::GameObject* ground = scene.pool().Spawn("GroundCounting", {0, 0});
  engine::GameObject* plain = scene.pool().Spawn("Plain", {0, 0});
  collector->Collect(*ground);
  collector->Collect(*plain);  // on a ground layer but no LevelItem: left alone
  EXPECT_FALSE(scene.pool().IsSpawned(ground));
  EXPECT_EQ(CountingItem::despawns, 0);
  EXPECT_TRUE(scene.pool().IsSpawned(plain));
}

}  // namespace
