// The mission catalogue: positions past its end, reading its records, and the mission texts.
#include <gtest/gtest.h>

#include "engine/platform/Localization.h"
#include "level/LevelTestScene.h"
#include "progress/MissionList.h"
#include "progress/MissionText.h"

namespace {

// Positions below the size are returned unchanged. Past the end, the entries from 200 on repeat:
// with 250 missions that is a block of 50, so 299 gives 249 and 300 starts again at 200.
TEST(MissionList, PositionsPastTheEndRepeatFromTwoHundred) {
  MissionList list;
  list.missions.resize(250);
  const std::pair<int, int> cases[] = {{0, 0}, {249, 249}, {250, 200}, {299, 249}, {300, 200}, {1000, 200}};
  for (auto [index, expected] : cases) EXPECT_EQ(list.GetMissionAtIndex(index), expected) << index;

  MissionList shortList;  // too short to repeat from 200: served round and round
  shortList.missions.resize(5);
  EXPECT_EQ(shortList.GetMissionAtIndex(4), 4);
  // With 5 missions the position wraps over the whole list: 7 % 5 = 2.
  EXPECT_EQ(shortList.GetMissionAtIndex(7), 2);
  // An empty list also answers 0, although it has no element 0, so the result alone does not prove
  // that a mission exists.
  EXPECT_EQ(MissionList{}.GetMissionAtIndex(3), 0);
}

TEST(MissionList, ReadsRecordsAndReportsBadOnes) {
  engine::Log::SetCapture(true);
  engine::Log::SetQuiet(true);
  // Clearing the capture first keeps messages from earlier tests from satisfying the Logged checks
  // below.
  engine::Log::ClearCaptured();
  auto j = nlohmann::json::parse(R"({"missions": [
      {"titleKey": "T", "missionType": "Infiltration", "experience": 12.5, "missionDifficulty": 3,
       "difficultySlider": 0.25, "levelGroupEasy": {"levelList": ["A", 7, "B"]}, "goal": 40,
       "goalRandomMin": 2, "goalRandomMax": 4, "unlockTimeMinutes": 1.5},
      {"missionType": "Nonsense", "goal": "many"}]})");
  MissionList list = MissionList::FromJson(j, "Missions/Test.json");
  ASSERT_EQ(list.missions.size(), 2u);
  const MissionData& m = list.missions[0];
  EXPECT_EQ(m.missionType, MissionType::Infiltration);
  EXPECT_EQ(m.missionDifficulty, MissionDifficulty::VeryEasy);
  EXPECT_FLOAT_EQ(m.experience, 12.5f);
  // The number 7 in the list is skipped and reported; its neighbours and the rest of the record
  // are kept.
  EXPECT_EQ(m.levelGroupEasy.levelList, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(m.goal, 40);
  // An unknown type name falls back to Espionage and the record stays in the list, so later
  // missions keep their positions.
  EXPECT_EQ(list.missions[1].missionType, MissionType::Espionage);
  EXPECT_TRUE(leveltest::LevelScene::Logged("missions[0].levelGroupEasy.levelList[1]"));
  EXPECT_TRUE(leveltest::LevelScene::Logged("missions[1].missionType"));
  EXPECT_TRUE(leveltest::LevelScene::Logged("missions[1].goal"));
  engine::Log::SetQuiet(false);
  engine::Log::SetCapture(false);
}

TEST(MissionTexts, TitleAndDescriptionFollowTheType) {
  leveltest::LevelScene scene;
  scene.WriteText("Text/en.json", R"({"MISSION_INFILTRATION_TITLE": "Infiltrate",
      "MISSION_INFILTRATION_DESC": "Run {0} m", "MISSION_SABOTAGE_DESC": "Break {0} bridges",
      "GAME_TITLE": "Tobikage"})");
  engine::Localization::Init("en");
  auto mission = [](MissionType type, int goal) {
    MissionData m;
    m.missionType = type;
    m.goal = goal;
    return m;
  };
  MissionData infiltration = mission(MissionType::Infiltration, 45);
  MissionData sabotage = mission(MissionType::Sabotage, 4);
  MissionData endless = mission(MissionType::Endless, 3);
  EXPECT_EQ(MissionText::Title(infiltration), "Infiltrate");
  // Infiltration multiplies its goal by ten for display, 45 becoming 450, whereas Sabotage shows
  // its goal of 4 as it is.
  EXPECT_EQ(MissionText::Desc(infiltration), "Run 450 m");
  EXPECT_EQ(MissionText::Desc(sabotage), "Break 4 bridges");
  // Endless has no title of its own here and takes the game title; its description is empty.
  EXPECT_EQ(MissionText::Title(endless), "Tobikage");
  EXPECT_EQ(MissionText::Desc(endless), "");
}

}  // namespace
