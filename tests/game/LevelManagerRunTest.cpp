// The run itself: the catalogue mapping, the goal watched after the frame, ending once per
// life, the continue, the tutorial and the clean-up of every level object.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/LevelManagerTestScene.h"
#include "level/ContinueSpawn.h"
#include "level/RunState.h"
#include "progress/GameData.h"
#include "progress/MissionList.h"

namespace {

using leveltest::RunScene;

// A new RunScene is built for each test. Results are read as counts of recorded events and not as
// flags, so a mission paid out twice shows up as 2.
class RunTest : public ::testing::Test {
 protected:
  RunScene run;
  void Frame() { run.scene.world().Frame(1.0f / 60.0f, false); }
  int Won() const { return run.games.Count(GameData::EVENT_MISSION_WON); }
  int Lost() const { return run.games.Count(GameData::EVENT_MISSION_LOST); }
};

TEST_F(RunTest, EspionageIsWonInTheFrameTheThirdScrollIsCollected) {
  // The goal is 3, so two scrolls must leave the mission running and the third must end it.
  run.lm->StartMission(RunScene::Mission(MissionType::Espionage, MissionDifficulty::Easy, 0.5f, 3));
  RunState::SetScrolls(2);
  Frame();
  EXPECT_FALSE(LevelManager::MissionEnded());
  RunState::SetScrolls(3);
  Frame();
  EXPECT_TRUE(LevelManager::MissionEnded());
  EXPECT_FALSE(run.lm->m_checkForWin);
  EXPECT_EQ(Won(), 1);
  // The scrolls still stand at 3, so the goal is still met; the count staying at 1 shows that a
  // win is reported once.
  Frame();
  EXPECT_EQ(Won(), 1);
}

TEST_F(RunTest, EachTypeWatchesItsOwnCounter) {
  struct Case {
    MissionType type;
    // A plain pointer to the static setter in RunState, pairing each mission type with the one
    // counter that may win it.
    void (*raise)(int);
  } cases[] = {{MissionType::Sabotage, RunState::SetCrushedBridges},
               {MissionType::Assassination, RunState::SetSoldiersKilled},
               {MissionType::Wandering, RunState::SetShrines}};
  for (const Case& c : cases) {
    // Restarts in the same scene after the previous row's win, so StartMission has to clear the
    // ended state or the first check below fails.
    run.lm->StartMission(RunScene::Mission(c.type, MissionDifficulty::Easy, 0.5f, 2));
    RunState::SetScrolls(50);  // another type's counter does not count
    Frame();
    EXPECT_FALSE(LevelManager::MissionEnded()) << static_cast<int>(c.type);
    c.raise(2);
    Frame();
    EXPECT_TRUE(LevelManager::MissionEnded()) << static_cast<int>(c.type);
  }
}

TEST_F(RunTest, EndlessIsNeverWon) {
  // The goal is 0, so both counters at 99 are far past it and only the mission type keeps the run
  // from being won.
  run.lm->StartMission(RunScene::Mission(MissionType::Endless, MissionDifficulty::Easy, 0.5f, 0));
  RunState::SetScrolls(99);
  RunState::SetSoldiersKilled(99);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(LevelManager::MissionEnded());
}

TEST_F(RunTest, InfiltrationIsWonByTheWinTrigger) {
  run.lm->StartMission(RunScene::Mission(MissionType::Infiltration, MissionDifficulty::Easy, 0.5f, 60));
  Frame();
  EXPECT_FALSE(LevelManager::MissionEnded());
  // No counter is touched here: the trigger alone brings the win, which is looked for after the
  // next frame.
  LevelManager::TriggerNinjaWin();
  Frame();
  EXPECT_TRUE(LevelManager::MissionEnded());
  EXPECT_EQ(Won(), 1);
}

TEST_F(RunTest, EndMissionActsOncePerLifeAndTheSecondDeathEndsTheRun) {
  run.lm->StartMission(RunScene::Mission(MissionType::Endless));
  run.lm->EndMission(false);  // first death: the continue is offered, nothing is paid out
  EXPECT_TRUE(LevelManager::MissionEnded());
  // Counts cannot be negative, so a sum of 0 means neither event was recorded.
  EXPECT_EQ(Lost() + run.games.Count(GameData::EVENT_MISSION_ENDLESS), 0);
  run.lm->EndMission(true);  // same life: ignored
  EXPECT_EQ(Won(), 0);

  // Begins a second life: the ended state is cleared, so EndMission can act again, but the offer
  // is now spent.
  run.lm->StartMissionFromContinue();
  EXPECT_FALSE(LevelManager::MissionEnded());
  EXPECT_FALSE(LevelManager::OfferContinue());
  EXPECT_EQ(LevelManager::ContinueUsed(), 1);
  EXPECT_EQ(run.games.Count(GameData::EVENT_CONTINUE_USED), 1);

  run.lm->EndMission(false);  // second death: no offer, the run ends
  // A repeat within the same life, which must not raise the endless count to 2.
  run.lm->EndMission(false);
  EXPECT_EQ(run.games.Count(GameData::EVENT_MISSION_ENDLESS), 1);
  EXPECT_EQ(Won() + Lost(), 0);  // an endless run counts only as endless
}

TEST_F(RunTest, DecliningTheContinueEndsTheRunAsLost) {
  run.lm->StartMission(RunScene::Mission(MissionType::Sabotage));
  run.lm->EndMission(false);
  // The death itself only opened the offer; turning it down is what records the loss, and as this
  // is not an endless mission it counts as lost.
  LevelManager::NoContinue();
  EXPECT_EQ(Lost(), 1);
}

TEST_F(RunTest, ContinueUsesTheNearestSpawnAheadAndClearsCloseEnemies) {
  run.lm->StartMission(RunScene::Mission(MissionType::Endless));
  // Clears what StartMission placed, so the points spawned below are the only candidates.
  run.lm->DeSpawnAllObjects();
  // With the ninja at 10, the point at 5 lies behind and 12, 14 and 30 lie ahead. 14 comes before
  // 12 in the list, so taking the first point ahead would give the wrong answer.
  for (float x : {5.0f, 14.0f, 12.0f, 30.0f}) run.scene.pool().Spawn("ContinueSpawn", {x, 0});
  // About 1.4 units from the chosen point at (12, 0), so it is cleared. The enemy at 16 is 4 units
  // away and stays, and the item stays at half a unit because its layer is not an enemy's.
  engine::GameObject* near = run.scene.pool().Spawn("Enemy", {13.0f, 1.0f});
  engine::GameObject* far = run.scene.pool().Spawn("Enemy", {16.0f, 0.0f});
  engine::GameObject* item = run.scene.pool().Spawn("Item", {12.5f, 0.0f});  // not an enemy layer
  run.ninja->transform().SetPosition({10, 0});
  run.lm->EndMission(false);
  run.lm->StartMissionFromContinue();
  EXPECT_EQ(run.ninja->transform().position(), engine::Vec2(12, 0));
  EXPECT_FALSE(run.scene.pool().IsSpawned(near));
  EXPECT_TRUE(run.scene.pool().IsSpawned(far));
  EXPECT_TRUE(run.scene.pool().IsSpawned(item));
}

TEST_F(RunTest, TutorialDeathsEndNothingAndPickupsStayFarAway) {
  run.lm->ResetForTutorial();
  EXPECT_TRUE(RunState::tutorialMode);
  // The next pickup distances are pushed out beyond any tutorial's reach, and a direct request to
  // place a magnet is refused as well.
  EXPECT_GE(LevelManager::NextMagnetDistance(), 9999999.0f);
  EXPECT_GE(LevelManager::NextSeekerDistance(), 9999999.0f);
  EXPECT_FALSE(LevelManager::PlaceMagnetPickup());
  run.lm->EndMission(false);
  EXPECT_EQ(Lost() + Won(), 0);
  // A second reset must leave the mission running again after the death above.
  run.lm->ResetForTutorial();
  EXPECT_FALSE(LevelManager::MissionEnded());
}

TEST_F(RunTest, DeSpawnAllObjectsReturnsEverythingSeparately) {
  // The items form a chain, 3 under 2 under 1. Returning only the topmost object would leave the
  // others attached to it, so each has to be detached and returned by itself.
  run.scene.Section("Linked", {{"width", 8},
                               {"items",
                                {{{"prefab", "Item"}, {"id", 1}},
                                 {{"prefab", "Item"}, {"id", 2}, {"parent", 1}},
                                 {{"prefab", "Enemy"}, {"id", 3}, {"parent", 2}}}}});
  MissionData m = RunScene::Mission(MissionType::Endless, MissionDifficulty::Easy, 0.0f);
  m.levelGroupEasy = RunScene::Group({"Linked"});
  run.lm->StartMission(m);
  ASSERT_GT(run.scene.pool().inUseCount(), 0);
  // Not from the pool, so the clean-up must leave it active.
  engine::GameObject* other = run.scene.world().CreateGameObject("NotALevelObject");
  run.lm->DeSpawnAllObjects();
  EXPECT_EQ(run.scene.pool().inUseCount(), 0);
  std::vector<engine::GameObject*> all;
  run.scene.world().AllObjects(all, true);
  // An object still parented after its return would follow an unrelated parent when next spawned.
  for (engine::GameObject* go : all)
    if (run.scene.pool().IsPooled(go)) {
      EXPECT_EQ(go->transform().parent(), nullptr) << go->name();
    }
  EXPECT_TRUE(other->activeSelf());
  EXPECT_GE(leveltest::CountingItem::despawns, 12);  // four linked sections of three items each
}

TEST_F(RunTest, StartsFromTheCatalogues) {
  // The two entries differ in mission type, so the type reported after the start tells which one
  // was picked.
  run.scene.WriteText("Missions/MissionList.json", R"({"missions": [
      {"missionType": "Espionage", "goal": 1, "levelGroupEasy": {"levelList": ["E1"]},
       "levelGroupMissionEasy": {"levelList": ["SE1"]}, "goalRandomMin": 3, "goalRandomMax": 4},
      {"missionType": "Wandering", "goal": 2, "levelGroupEasy": {"levelList": ["E2"]},
       "levelGroupMissionEasy": {"levelList": ["SE1"]}, "goalRandomMin": 3, "goalRandomMax": 4}]})");
  run.scene.WriteText("Missions/EndlessList.json",
                      R"({"missions": [{"missionType": "Endless", "levelGroupEasy": {"levelList": ["E1"]}}]})");
  ASSERT_TRUE(run.lm->StartMissionByIndex(3));  // past the end of a short catalogue: 3 -> 1
  EXPECT_EQ(LevelManager::GetMissionData().missionType, MissionType::Wandering);
  EXPECT_EQ(LevelManager::Report()["sectionsPlaced"], 5);
  ASSERT_TRUE(run.lm->StartEndless());
  nlohmann::json report = LevelManager::Report();
  EXPECT_EQ(report["missionType"], "Endless");
  EXPECT_EQ(report["sections"][1], "E1");
  // The path is changed after a successful start, so the false result shows that the catalogue is
  // looked up by the current path and not kept from the earlier call.
  run.lm->missionListPath = "Missions/NoSuchList";
  EXPECT_FALSE(run.lm->StartMissionByIndex(0));
}

TEST_F(RunTest, PreviewPlacesOneSectionAlone) {
  // Fills the level first, so the count of 5 below also shows that the preview removed the run's
  // own objects.
  run.lm->StartMission(RunScene::Mission(MissionType::Endless));
  auto width = run.lm->PreviewSection("E2");
  // Stops the test if there is no width, because reading an empty optional is undefined. An
  // unknown section name gives such an empty result.
  ASSERT_TRUE(width.has_value());
  EXPECT_FLOAT_EQ(*width, 12.0f);
  EXPECT_EQ(run.scene.pool().inUseCount(), 5);  // 3 ground pieces, a marker and a continue point
  EXPECT_FALSE(run.lm->PreviewSection("NoSuchSection").has_value());
}

}  // namespace
