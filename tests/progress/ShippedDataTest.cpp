// The shipped upgrade tables and shuriken catalogue load and make a sensible economy.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/assets/Resources.h"
#include "player/ShurikenList.h"
#include "progress/UpgradableItem.h"

namespace {

TEST(ShippedData, UpgradeTablesHaveRisingPrices) {
  for (const char* path : {"Upgrades/ShurikenPowerup", "Upgrades/SlidePowerup", "Upgrades/HealthPowerup",
                           "Upgrades/MagnetPickup", "Upgrades/SeekerPickup"}) {
    // The path is attached to failures inside this loop body, the fatal ones included, so a bad
    // table can be told from the other four.
    SCOPED_TRACE(path);
    auto item = UpgradableItem::Load(path);
    // Both the item and its optional prices must exist, because the next line dereferences the two
    // of them.
    ASSERT_TRUE(item && item->upgradePrices);
    const auto& p = *item->upgradePrices;
    EXPECT_GE(p.size(), 3u);
    EXPECT_GT(p.front(), 0);
    // Equal neighbours pass here: 100, 100, 200 counts as sorted. The level thresholds in the next
    // test are held to a stricter rule.
    EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
  }
  for (const char* path : {"Upgrades/MagnetPickup", "Upgrades/SeekerPickup"}) {
    auto item = UpgradableItem::Load(path);
    ASSERT_TRUE(item);
    EXPECT_LT(item->minFreqDist, item->maxFreqDist) << path;
    EXPECT_GT(item->defaultSeconds, 0.0f) << path;
  }
}

TEST(ShippedData, TenPlayerLevelsWithRisingThresholds) {
  auto xp = UpgradableItem::Load("Upgrades/ExperienceLevels");
  ASSERT_TRUE(xp && xp->upgradePrices);
  const auto& t = *xp->upgradePrices;
  EXPECT_EQ(t.size(), 10u);  // levels 0..9, one achievement each for 1..9
  // The search stops at the first pair whose left value is not smaller than the right one, so 0,
  // 100, 100 would stop at the second value. Reaching the end proves that every threshold is
  // strictly above the one before.
  EXPECT_TRUE(std::adjacent_find(t.begin(), t.end(), std::greater_equal<int>()) == t.end());
}

TEST(ShippedData, ShurikenCatalogueStartsWithTheOwnedDesign) {
  const nlohmann::json* json = engine::Resources::LoadJson("Shuriken/_ShurikenList");
  ASSERT_NE(json, nullptr);
  const ShurikenList list = ShurikenList::FromJson(*json, "Shuriken/_ShurikenList");
  ASSERT_GE(list.shurikens.size(), 8u);
  EXPECT_EQ(list.shurikens.front().id, 0);
  // A set drops duplicates, so the sizes compared below match only when no two designs share an
  // animation name.
  std::set<std::string> names;
  for (const auto& s : list.shurikens) names.insert(std::string(s.animationName()));
  EXPECT_EQ(names.size(), list.shurikens.size());
}

TEST(ShippedData, EveryDesignHasItsAnimationAndTrailSprite) {
  const nlohmann::json* json = engine::Resources::LoadJson("Shuriken/_ShurikenList");
  ASSERT_NE(json, nullptr);
  for (const auto& s : ShurikenList::FromJson(*json, "Shuriken/_ShurikenList").shurikens) {
    SCOPED_TRACE(s.id);
    const nlohmann::json* animation = engine::Resources::TryLoadJson(s.shurikenAnimation);
    ASSERT_NE(animation, nullptr) << s.shurikenAnimation;
    EXPECT_EQ(animation->value("name", ""), s.animationName());
    // The trail is written as atlas, slash, sprite. "t/a" would mean the sprite "a" in
    // "Atlases/t", split at the first slash.
    const size_t slash = s.shurikenTail.find('/');
    ASSERT_NE(slash, std::string::npos) << s.shurikenTail;
    const nlohmann::json* atlas = engine::Resources::TryLoadJson("Atlases/" + s.shurikenTail.substr(0, slash));
    ASSERT_NE(atlas, nullptr) << "atlas of " << s.shurikenTail;
    EXPECT_TRUE((*atlas)["sprites"].contains(s.shurikenTail.substr(slash + 1))) << s.shurikenTail;
  }
}

}  // namespace
