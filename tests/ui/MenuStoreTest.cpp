// The store's coin packs: price colours by the player's gems, buying, and the gem page when short.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "progress/PlayerStats.h"
#include "storage/ObfuscatedFile.h"
#include "support/TempDir.h"
#include "ui/StorePanel.h"

namespace {

// The store is tested on a small hand-built panel: a coin page and a gem page under one root, with
// labels wired to a StorePanel by JSON paths. Gems and gold live in PlayerStats, which starts from
// a new temporary file for each test. A purchase either moves both balances and recolours the
// prices, or changes neither and switches to the gem page. PlayerStats must be shut down before
// its file goes, which TearDown does ahead of the members' destruction.
class MenuStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    file = std::make_unique<ObfuscatedFile>("progress", saves.path());
    PlayerStats::Init(*file);
    root = world.CreateGameObject("Store");
    root->SetActive(false);
    auto child = [&](const char* name, engine::GameObject* parent) {
      engine::GameObject* c = world.CreateGameObject(name);
      c->transform().SetParent(&parent->transform(), false);
      return c;
    };
    coins = child("Coins", root);
    gems = child("Gems", root);
    for (const char* n : {"BagCost", "BarrelCost", "TreasureCost", "BagAmount"})
      child(n, coins)->AddComponent<engine::Text>();
    // The pointer stays usable for the tests after AddComponent takes ownership. The fields are
    // filled before that, and the paths in them are relative to the store's root.
    store = std::make_unique<StorePanel>().release();
    const nlohmann::json data = {{"gemsPanel", "Gems"},
                                 {"coinsPanel", "Coins"},
                                 {"coinBagCostText", "Coins/BagCost"},
                                 {"coinBarrelCostText", "Coins/BarrelCost"},
                                 {"coinTreasureCostText", "Coins/TreasureCost"},
                                 {"coinBagAmountText", "Coins/BagAmount"},
                                 {"affordPriceColor", "#ffffff"},
                                 {"notAffordPriceColor", "#ff0000"}};
    engine::Templates::Deserialize(*store, engine::Fields(data, "UI/StorePanel.json"));
    root->AddComponent(std::unique_ptr<engine::Component>(store));
    root->SetActive(true);
  }
  void TearDown() override {
    PlayerStats::Shutdown();
    engine::Log::SetQuiet(false);
  }
  // Reads the colour from the label itself, so a price that was worked out but never drawn would
  // fail.
  engine::Color PriceColor(const char* name) const {
    return root->transform().Find(std::string("Coins/") + name)->gameObject().GetComponent<engine::Text>()->color();
  }

  testsupport::TempDir saves;
  std::unique_ptr<ObfuscatedFile> file;
  engine::World world;
  engine::GameObject *root = nullptr, *coins = nullptr, *gems = nullptr;
  StorePanel* store = nullptr;
};

TEST_F(MenuStoreTest, FiftyNineGemsAffordTheBagButNotTheBarrel) {
  // A new profile holds no gems, so this is the exact balance. The bag costs 20, as the drop from
  // 59 to 39 below shows, and the barrel costs more than 59.
  PlayerStats::PlayerGemsIncrement(59);
  const int gold = PlayerStats::PlayerGold();
  store->ShowCoins();
  EXPECT_EQ(root->transform().Find("Coins/BagAmount")->gameObject().GetComponent<engine::Text>()->text(), "2000");
  EXPECT_EQ(PriceColor("BagCost"), engine::Color::White());
  EXPECT_EQ(PriceColor("BarrelCost"), (engine::Color{1, 0, 0, 1}));

  store->BuyBarrelOfCoins();  // short: the gem page, nothing spent
  EXPECT_TRUE(store->showingGems());
  EXPECT_TRUE(gems->activeSelf());
  EXPECT_FALSE(coins->activeSelf());
  EXPECT_EQ(PlayerStats::PlayerGems(), 59);
  EXPECT_EQ(PlayerStats::PlayerGold(), gold);

  // The refused purchase left the gem page open, so the coin page has to be shown again first.
  store->ShowCoins();
  store->BuyBagOfCoins();
  EXPECT_EQ(PlayerStats::PlayerGems(), 39);
  EXPECT_EQ(PlayerStats::PlayerGold(), gold + 2000);
  EXPECT_FALSE(store->showingGems());
  EXPECT_EQ(PriceColor("BagCost"), engine::Color::White());  // 39 still buys a bag
  // Leaves 39 - 20 = 19, one gem short of the next bag. The price turns red without another
  // ShowCoins, so buying itself refreshes the colours.
  store->BuyBagOfCoins();
  EXPECT_EQ(PriceColor("BagCost"), (engine::Color{1, 0, 0, 1}));  // 19 no longer does
}

}  // namespace
