// Drawing and placing sections during a run: pools, cadence, end sequence, determinism and the
// Infiltration length prediction.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/LevelManagerTestScene.h"

namespace {

using leveltest::RunScene;

// Drives section streaming without a game loop: the random generator is seeded, a mission is
// started, and spawn markers are handed to the manager one at a time, after which the tests read
// back the placed names and the next ground position. The seed has to be set before the mission
// starts, because starting one already draws sections. The placed list belongs to the class, not
// to an object, so a new start in the same test must begin it afresh, and drawn names are copied
// before the next run.
class StreamingTest : public ::testing::Test {
 protected:
  RunScene run;

  std::vector<std::string> Stream(const MissionData& m, int meetings, std::uint32_t seed = 11) {
    engine::Random::InitState(seed);
    run.lm->StartMission(m);
    for (int i = 0; i < meetings; ++i) run.MeetNextSpawnMarker();
    return RunScene::Drawn();
  }
};

// The start point is moved off zero to show that widths are added to it and not to the origin.
TEST_F(StreamingTest, StartSectionAndFourDrawnSectionsArePlacedAtStart) {
  run.lm->groundStartPoint = {-3, 0};
  engine::Random::InitState(3);
  run.lm->StartMission(RunScene::Mission(MissionType::Endless));
  const auto& placed = LevelManager::PlacedSections();
  ASSERT_EQ(placed.size(), 5u);
  EXPECT_EQ(placed[0], "StartSection");
  // Starts at the 16 of StartSection. With the default slider both the easy and the medium pool
  // can be drawn, so E1, E2, M1, E1 would give 16 + 8 + 12 + 10 + 8 = 54, and the next ground at
  // -3 + 54 = 51.
  float width = 16;
  for (size_t i = 1; i < placed.size(); ++i) width += placed[i] == "E1" ? 8.0f : (placed[i] == "E2" ? 12.0f : 10.0f);
  EXPECT_FLOAT_EQ(LevelManager::NextGroundX(), -3 + width);
}

// Gaps from all three seeds go into one set, so a single seed may show just one of the two
// distances.
TEST_F(StreamingTest, SpecialSectionsComeThreeOrFourSectionsApart) {
  std::set<int> gaps;
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    auto drawn = Stream(RunScene::Mission(MissionType::Espionage, MissionDifficulty::Easy, 0.5f, 99, 3, 5), 40, seed);
    std::vector<int> specials;
    // The special pools hold SV1, SE1 and SM1, so the first letter tells them apart. StartSection
    // also begins with S, but Drawn has dropped it, which is why index 0 here is placement 1.
    for (size_t i = 0; i < drawn.size(); ++i)
      if (drawn[i][0] == 'S') specials.push_back(static_cast<int>(i) + 1);  // placement index, start = 0
    ASSERT_GE(specials.size(), 8u);
    // The first interval counts the start section too.
    EXPECT_TRUE(specials[0] == 2 || specials[0] == 3 || specials[0] == 4) << specials[0];
    // Begins with the second special: the first is measured from the start section and may come at
    // 2, which would spoil the set of 3 and 4.
    for (size_t k = 1; k < specials.size(); ++k) gaps.insert(specials[k] - specials[k - 1]);
  }
  EXPECT_EQ(gaps, (std::set<int>{3, 4}));
}

// VeryEasy ignores the slider, while for the other rows 0 keeps to the easy pool and 1 to the
// medium one. The special pool follows the same choice, so SE1 comes with E1 and E2.
TEST_F(StreamingTest, PoolsFollowDifficultyAndSlider) {
  struct Case {
    MissionDifficulty difficulty;
    float slider;
    std::set<std::string> allowed;
  };
  const std::vector<Case> cases = {
      {MissionDifficulty::VeryEasy, 1.0f, {"V1", "SV1"}},
      {MissionDifficulty::VeryEasy, 0.0f, {"V1", "SV1"}},
      {MissionDifficulty::Hard, 0.0f, {"E1", "E2", "SE1"}},
      {MissionDifficulty::Medium, 1.0f, {"M1", "SM1"}},
  };
  for (const Case& c : cases) {
    auto drawn = Stream(RunScene::Mission(MissionType::Sabotage, c.difficulty, c.slider, 99, 2, 4), 30);
    std::set<std::string> seen(drawn.begin(), drawn.end());
    for (const auto& name : seen) EXPECT_TRUE(c.allowed.count(name)) << name << " with slider " << c.slider;
    // Together with the check above this means equality: no foreign name was seen, and equal sizes
    // leave no allowed one out.
    EXPECT_EQ(seen.size(), c.allowed.size()) << "every allowed pool is drawn from";
  }
}

// The third run guards against a draw that ignores its seed, which would pass the first
// comparison. A slider of 0.4 mixes two pools, so there is enough variety for two seeds to differ.
TEST_F(StreamingTest, SameSeedsGiveTheSameLevel) {
  const MissionData m = RunScene::Mission(MissionType::Assassination, MissionDifficulty::Easy, 0.4f, 99, 2, 5);
  auto first = Stream(m, 25, 77);
  auto second = Stream(m, 25, 77);
  auto other = Stream(m, 25, 78);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

TEST_F(StreamingTest, InfiltrationPlacesTheEndSequenceOnceAndPredictsTheLength) {
  MissionData m = RunScene::Mission(MissionType::Infiltration, MissionDifficulty::Easy, 0.5f, 90);
  engine::Random::InitState(5);
  run.lm->StartMission(m);
  // Only End1 counts towards this width; the 12 of WinSection is left out, as it is in the
  // prediction below.
  EXPECT_FLOAT_EQ(LevelManager::EndSequenceWidth(), 8.0f);
  // The guard ends the loop after 50 markers if the end sequence never starts, so the assertion
  // after it fails instead of the test hanging.
  int guard = 0;
  while (!LevelManager::EndSequenceStarted() && guard++ < 50) run.MeetNextSpawnMarker();
  ASSERT_TRUE(LevelManager::EndSequenceStarted());
  // Started and loaded are two stages: the first says the end comes next, the second that it has
  // been placed, one marker later.
  EXPECT_FALSE(LevelManager::EndLoaded());
  // A copy, not a reference, because the next marker makes the list longer.
  const std::vector<std::string_view> beforeEnd = LevelManager::PlacedSections();
  // The end starts once the placed ground plus the end width reaches the goal: 82 + 8 = 90 is just
  // enough.
  EXPECT_GE(LevelManager::NextGroundX() + 8.0f, 90.0f);

  run.MeetNextSpawnMarker();
  const auto& placed = LevelManager::PlacedSections();
  ASSERT_EQ(placed.size(), beforeEnd.size() + 2);
  EXPECT_EQ(placed[placed.size() - 2], "End1");
  EXPECT_EQ(placed.back(), "WinSection");
  EXPECT_TRUE(LevelManager::EndLoaded());
  for (int i = 0; i < 3; ++i) run.MeetNextSpawnMarker();
  EXPECT_EQ(LevelManager::PlacedSections().size(), beforeEnd.size() + 2);

  // The prediction drew what the placement drew: the same sections before the end sequence.
  float predicted = 8.0f;
  for (const auto& name : beforeEnd) {
    // A name missing from this table makes the lookup throw, so a special section before the end
    // would fail the test too.
    static const std::map<std::string, float> w = {{"StartSection", 16}, {"E1", 8}, {"E2", 12}, {"M1", 10}};
    predicted += w.at(std::string(name));
  }
  EXPECT_FLOAT_EQ(LevelManager::InfiltrationDistance(), predicted);
}

// The goal is 0, so a mission that compared its distance with the goal would end at once; Endless
// must not.
TEST_F(StreamingTest, EndlessNeverPlacesTheEndSequence) {
  auto drawn = Stream(RunScene::Mission(MissionType::Endless, MissionDifficulty::Easy, 0.5f, 0), 60);
  for (const auto& name : drawn) {
    EXPECT_NE(name, "End1");
    EXPECT_NE(name, "WinSection");
    EXPECT_NE(name[0], 'S');  // no special sections either
  }
  EXPECT_FALSE(LevelManager::EndSequenceStarted());
}

TEST_F(StreamingTest, InfiltrationDistanceScalesTheTravelToTheGoal) {
  // Start 10 + four of 20 + end 10 = 100 > goal 99: the predicted length is 100.
  run.scene.Section("Start10", leveltest::LevelScene::PlainSection(10));
  run.scene.Section("R20", leveltest::LevelScene::PlainSection(20));
  run.scene.Section("End10", leveltest::LevelScene::PlainSection(10));
  // Has to be set before the mission starts, since the start section is placed and measured there.
  run.lm->startSection = "Start10";
  MissionData m = RunScene::Mission(MissionType::Infiltration, MissionDifficulty::Easy, 0.0f, 99);
  m.levelGroupEasy = RunScene::Group({"R20"});
  m.levelGroupEndSequence = RunScene::Group({"End10"});
  run.lm->StartMission(m);
  ASSERT_FLOAT_EQ(LevelManager::InfiltrationDistance(), 100.0f);
  struct Case {
    float x;
    // The share of the predicted 100 is scaled to the goal passed in and held between 0 and that
    // goal: 25 / 100 * 500 = 125, while 120 stops at 500 and -4 at 0.
    int expected;
  } cases[] = {{25.0f, 125}, {120.0f, 500}, {-4.0f, 0}, {0.0f, 0}};
  for (const Case& c : cases) {
    run.ninja->transform().SetPosition({c.x, 0});
    EXPECT_EQ(LevelManager::GetInfiltrationDistance(500), c.expected) << "x " << c.x;
  }
  run.ninja->transform().SetPosition({25.0f, 0});
  // Travel distance counts ten for each unit of x, so 25 gives 250, whatever the predicted length.
  EXPECT_EQ(LevelManager::GetTravelDistance(), 250);
}

// The pool holds one unreadable section that adds no width, so adding sections up until 1000 is
// reached would never finish. The prediction has to give up below the goal and name the section in
// the log.
TEST_F(StreamingTest, SectionsWithoutWidthDoNotHangThePrediction) {
  run.scene.WriteBytes("LevelData/Broken.bson", {1, 2, 3, 4, 5, 6});
  MissionData m = RunScene::Mission(MissionType::Infiltration, MissionDifficulty::Easy, 0.0f, 1000);
  m.levelGroupEasy = RunScene::Group({"Broken"});
  run.lm->StartMission(m);
  EXPECT_LT(LevelManager::InfiltrationDistance(), 1000.0f);
  EXPECT_TRUE(leveltest::LevelScene::Logged("LevelData/Broken"));
}

// One unreadable, one absent and one good section share the pool. Both bad names must be logged,
// and ground must still grow past the 16 of the start section.
TEST_F(StreamingTest, FaultySectionsAreReportedAndTheRunGoesOn) {
  run.scene.WriteBytes("LevelData/Broken.bson", {9, 0, 0, 0, 1, 2, 3, 4, 0});
  MissionData m = RunScene::Mission(MissionType::Endless);
  m.levelGroupEasy = RunScene::Group({"Broken", "Missing", "E1"});
  auto drawn = Stream(m, 20);
  EXPECT_TRUE(leveltest::LevelScene::Logged("LevelData/Broken"));
  EXPECT_TRUE(leveltest::LevelScene::Logged("LevelData/Missing"));
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "E1") > 0, true);
  EXPECT_GT(LevelManager::NextGroundX(), 16.0f);
}

TEST_F(StreamingTest, AnEmptyPoolIsReportedAndPlacesNothing) {
  // A slider of 0 keeps the medium pool out of the draw; otherwise M1 could fill in for the empty
  // easy pool.
  MissionData m = RunScene::Mission(MissionType::Endless, MissionDifficulty::Easy, 0.0f);
  m.levelGroupEasy = RunScene::Group({});
  engine::Random::InitState(2);
  run.lm->StartMission(m);
  EXPECT_EQ(LevelManager::PlacedSections(), (std::vector<std::string_view>{"StartSection"}));
  EXPECT_FLOAT_EQ(LevelManager::NextGroundX(), 16.0f);
  EXPECT_TRUE(leveltest::LevelScene::Logged("levelGroupEasy")) << leveltest::LevelScene::LogText();
}

}  // namespace
