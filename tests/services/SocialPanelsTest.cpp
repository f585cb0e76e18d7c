#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "game/RegisterGameComponents.h"
#include "progress/GameData.h"
#include "services/LocalGamesService.h"
#include "services/RegisterServicesComponents.h"
#include "support/TempDir.h"
#include "ui/AchievementsPanel.h"
#include "ui/LeaderboardPanel.h"

namespace {

// The shipped panel templates over a local games service, with texts of the test's own.
class SocialPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoots = engine::Resources::Roots();
    texts.Write("Text/en.json", R"({"LEADERBOARD_TITLE": "Longest runs", "LEADERBOARD_ROW": "{0}. {1} {2} m",
      "LEADERBOARD_ROW_SELF": "{0}. {1} (you) {2} m", "LEADERBOARD_EMPTY": "No runs yet",
      "ACHIEVEMENTS_TITLE": "Ranks", "ACHIEVEMENT_UNLOCKED": "Level {0}: done",
      "ACHIEVEMENT_LOCKED": "Level {0}: {1}%", "TAP_TO_CLOSE": "Tap to close"})");
    std::vector<std::filesystem::path> roots = {texts.path()};
    roots.insert(roots.end(), savedRoots.begin(), savedRoots.end());
    engine::Resources::SetRoots(roots);
    engine::Resources::ClearCache();
    engine::Localization::Init("en");
    engine::RegisterUIComponents();
    RegisterGameComponents();
    RegisterServicesComponents();
    GamesService::SetCurrent(&service);
    bool ok = false;
    service.Authenticate([&](bool answer) { ok = answer; });
    ASSERT_TRUE(ok);
  }
  void TearDown() override {
    world.Clear();
    GamesService::SetCurrent(nullptr);
    engine::Resources::SetRoots(savedRoots);
    engine::Resources::ClearCache();
    engine::Localization::Init("en");
  }
  template <typename T>
  T* Make(const char* templateName) {
    engine::GameObject* go = engine::Templates::Instantiate(world, templateName);
    return go ? go->GetComponent<T>() : nullptr;
  }
  static std::string Label(engine::Component& panel, const char* child) {
    for (engine::Transform* t : panel.gameObject().transform().children())
      for (engine::Transform* c : t->children())
        if (c->gameObject().name() == child) return c->gameObject().GetComponent<engine::Text>()->text();
    return "(no " + std::string(child) + ")";
  }

  testsupport::TempDir texts;
  testsupport::TempDir data;
  std::vector<std::filesystem::path> savedRoots;
  LocalGamesService service{data.path() / LocalGamesService::kFileName};
  engine::World world;
};

TEST_F(SocialPanelsTest, TheLeaderboardScreenListsTheEndlessBest) {
  auto* panel = Make<LeaderboardPanel>("UI/LeaderboardPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->leaderboardId(), GameData::LEADERBOARD_ID);
  EXPECT_EQ(Label(*panel, "Rows"), "No runs yet");
  EXPECT_EQ(Label(*panel, "Title"), "Longest runs");

  service.ReportScore(GameData::LEADERBOARD_ID, 640);
  service.ReportScore(GameData::LEADERBOARD_ID, 310);
  panel->gameObject().SetActive(false);
  panel->gameObject().SetActive(true);  // shown again: read again
  EXPECT_EQ(Label(*panel, "Rows"), "1. Player (you) 640 m");
  ASSERT_EQ(panel->entries().size(), 1u);
}

TEST_F(SocialPanelsTest, TheOwnRowStaysInViewBelowTheShownRows) {
  data.Write(LocalGamesService::kFileName, R"({"leaderboards": {"b": [
      {"player": "a", "name": "A", "score": 90}, {"player": "b", "name": "B", "score": 80},
      {"player": "c", "name": "C", "score": 70}]}})");
  LocalGamesService other(data.path() / LocalGamesService::kFileName);
  GamesService::SetCurrent(&other);
  other.Authenticate(nullptr);
  other.ReportScore("b", 10);
  engine::GameObject* go = world.CreateDormant("Board");
  auto* rows = world.CreateGameObject("Rows", &go->transform());
  rows->AddComponent<engine::Text>();
  world.CreateGameObject("Title", &go->transform())->AddComponent<engine::Text>();
  auto* panel = go->AddComponent<LeaderboardPanel>();
  const nlohmann::json max2 = {{"maxRows", 2}};
  panel->Deserialize(engine::Fields(max2, "test"));
  world.Awaken(*go);
  panel->Show("b");
  EXPECT_EQ(rows->GetComponent<engine::Text>()->text(), "1. A 90 m\n4. Player (you) 10 m");
}

TEST_F(SocialPanelsTest, TheAchievementsScreenShowsEveryLevel) {
  service.ReportProgress(GameData::ACHIEVEMENT_LEVEL1, 100.0, nullptr);
  service.ReportProgress(GameData::ACHIEVEMENT_LEVEL2, 50.0, nullptr);
  auto* panel = Make<AchievementsPanel>("UI/AchievementsPanel");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->states().size(), 9u);
  EXPECT_TRUE(panel->states()[0].unlocked);
  EXPECT_FALSE(panel->states()[1].unlocked);
  EXPECT_EQ(panel->states()[8].id, GameData::ACHIEVEMENT_LEVEL9);
  const std::string rows = Label(*panel, "Rows");
  EXPECT_EQ(rows.substr(0, rows.find('\n', rows.find('\n') + 1)), "Level 1: done\nLevel 2: 50%");
  EXPECT_NE(rows.find("Level 9: 0%"), std::string::npos);
}

TEST_F(SocialPanelsTest, ATapOnTheScreenClosesIt) {
  auto* panel = Make<LeaderboardPanel>("UI/LeaderboardPanel");
  ASSERT_NE(panel, nullptr);
  auto* button = panel->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  button->Click();
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

}  // namespace
