/*
 * Checks how the shuriken manager joins a catalogue with the player's saved progress, and how the
 * catalogue parser treats malformed entries. The manager tests write ids through PlayerStats,
 * initialize the manager with a small hand-made catalogue and then read the result from both
 * sides. Manager and stats are shared static state, so the fixture shuts the manager down before
 * its base class cleans up. The parser test needs neither of them and works on captured log lines
 * instead.
 */
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "player/ShurikenManager.h"
#include "progress/ProgressFixture.h"

namespace {

ShurikenList Catalogue(std::initializer_list<int> ids) {
  ShurikenList list;
  // Every entry is built with its unlocked flag set, so an entry that later reads as locked shows
  // that the flag came from the save.
  for (int id : ids) list.shurikens.push_back({"Animations/shuriken_" + std::to_string(id), "s/t", true, id});
  return list;
}

class ShurikenManagerTest : public ProgressTest {
 protected:
  void TearDown() override {
    ShurikenManager::Shutdown();
    ProgressTest::TearDown();
  }
};

TEST_F(ShurikenManagerTest, InitializeRebuildsOwnershipFromTheSave) {
  PlayerStats::SetCurrentShuriken(7);
  // The current design, 7, is deliberately not unlocked: being selected must not count as being
  // owned.
  PlayerStats::UnlockNewShuriken(5);
  engine::World world;
  ShurikenManager::InitializeWith(Catalogue({0, 5, 7, 9}));
  ASSERT_NE(world.Find("ShurikenManager"), nullptr);
  // The asset's own flags are ignored; id 0 is always owned.
  std::vector<bool> owned;
  for (const auto& s : ShurikenManager::shurikenList().shurikens) owned.push_back(s.unlocked);
  // In catalogue order: 0 is always owned, 5 comes from the save, 7 is merely selected and 9 is in
  // neither place.
  EXPECT_EQ(owned, (std::vector<bool>{true, true, false, false}));
  // The saved 5 keeps its place and the missing 0 is added behind it, so the order matters in this
  // comparison.
  EXPECT_EQ(PlayerStats::GetUnlockedShurikens(), (std::vector<int>{5, 0}));
  EXPECT_EQ(ShurikenManager::GetShuriken().id, 7);
  EXPECT_EQ(ShurikenManager::GetShuriken().animationName(), "shuriken_7");
  // The manager is shut down while the local world still exists. TearDown calls Shutdown again, so
  // a second call has to be harmless.
  ShurikenManager::Shutdown();
}

TEST_F(ShurikenManagerTest, UnknownIdsFallBackOrChangeNothing) {
  PlayerStats::SetCurrentShuriken(42);
  ShurikenManager::InitializeWith(Catalogue({3, 4}));
  EXPECT_EQ(ShurikenManager::GetShuriken(42).id, 3);  // first entry
  EXPECT_EQ(ShurikenManager::GetShuriken().id, 3);
  EXPECT_EQ(PlayerStats::CurrentShuriken(), 3);  // written back
  const auto before = PlayerStats::GetUnlockedShurikens();
  ShurikenManager::UnlockNewShuriken(42);
  EXPECT_EQ(PlayerStats::GetUnlockedShurikens(), before);
  ShurikenManager::SetCurrentShuriken(ShurikenManager::GetShuriken(4));
  EXPECT_EQ(PlayerStats::CurrentShuriken(), 4);
}

TEST_F(ShurikenManagerTest, RandomIdIsALockedOneOrMinusOne) {
  ShurikenManager::InitializeWith(Catalogue({0, 1, 2}));
  // Many seeds are tried because one draw could miss the owned id 0 by luck.
  for (std::uint32_t seed = 1; seed < 30; ++seed) {
    engine::Random::InitState(seed);
    const int id = ShurikenManager::GetRandomShurikenID();
    EXPECT_TRUE(id == 1 || id == 2) << id;
  }
  ShurikenManager::UnlockNewShuriken(1);
  EXPECT_EQ(ShurikenManager::GetRandomShurikenID(), 2);
  ShurikenManager::UnlockNewShuriken(2);
  EXPECT_EQ(ShurikenManager::GetRandomShurikenID(), -1);
}

TEST_F(ShurikenManagerTest, EmptyCatalogueStillAnswers) {
  ShurikenManager::InitializeWith({});
  EXPECT_EQ(ShurikenManager::GetShuriken(3).id, 0);
  EXPECT_EQ(ShurikenManager::GetRandomShurikenID(), -1);
}

TEST(ShurikenList, BadEntriesAreReportedAndSkipped) {
  engine::Log::SetQuiet(true);
  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  const auto json = nlohmann::json::parse(R"({"shurikens": [
      {"id": 0, "shurikenAnimation": "Animations/a", "shurikenTail": "t/a"},
      7,
      {"shurikenAnimation": "Animations/b"},
      {"id": 0, "shurikenAnimation": "Animations/c"},
      {"id": "x"},
      {"id": 2, "shurikenTail": "t/d"}]})");
  // Entries 0 and 5 survive. Entry 1 is no object, 2 has no id, 3 repeats id 0 and 4 has a text
  // id. Entry 5 is kept although it names no animation.
  const ShurikenList list = ShurikenList::FromJson(json, "Shuriken/_ShurikenList");
  ASSERT_EQ(list.shurikens.size(), 2u);
  EXPECT_EQ(list.shurikens[1].id, 2);
  EXPECT_EQ(list.shurikens[1].shurikenTail, "t/d");
  bool namedKey = false;
  for (const auto& line : engine::Log::Captured()) namedKey |= line.find("shurikens[3].id") != std::string::npos;
  EXPECT_TRUE(namedKey);
  // A root that is an array instead of an object yields an empty list, not an exception.
  EXPECT_TRUE(ShurikenList::FromJson(nlohmann::json::array(), "f").shurikens.empty());
  engine::Log::SetCapture(false);
  engine::Log::SetQuiet(false);
}

}  // namespace
