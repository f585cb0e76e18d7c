// Screen routing and the back key through the real scene's panels.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "presentation/HXSpriteAnimator.h"
#include "progress/PlayerStats.h"
#include "support/SceneFixture.h"
#include "ui/AchievementsPanel.h"
#include "ui/AskGemsToOpenChestPanel.h"
#include "ui/AskToQuitPanel.h"
#include "ui/AskToRatePanel.h"
#include "ui/EndlessFinishPanel.h"
#include "ui/FailedPanel.h"
#include "ui/GameOverOverlay.h"
#include "ui/GamePanel.h"
#include "ui/InGamePausePanel.h"
#include "ui/InfoPanel.h"
#include "ui/IntroPanel.h"
#include "ui/LeaderboardPanel.h"
#include "ui/LevelUpPanel.h"
#include "ui/MainPanel.h"
#include "ui/NoChestMessagePanel.h"
#include "ui/OpenChestPanel.h"
#include "ui/PowerUpInfoPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/StorePanel.h"
#include "ui/TutorialGamePanel.h"
#include "ui/UpgradePanel.h"
#include "ui/WinPanel.h"

namespace {
using Stack = std::vector<std::string>;

class GameManagerTest : public testsupport::SceneFixture {};

TEST_F(GameManagerTest, StartStepShowsOnlyTheIntroFrozenAndStoresTheLeftScheme) {
  LoadScene();
  EXPECT_EQ(PanelStack(), Stack{"IntroPanel"});
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  EXPECT_EQ(engine::Preferences::GetInt("SWIPETYPE", -1), 0) << "a missing scheme is written back as 0";
  EXPECT_FALSE(gm->mainPanel->gameObject().activeSelf());
  EXPECT_TRUE(gm->introPanel->gameObject().activeSelf());
}

TEST_F(GameManagerTest, StoredSwipeOnlySchemeSurvivesStart) {
  engine::Preferences::Open(dir.path() / "preferences.json");
  engine::Preferences::SetInt("SWIPETYPE", 2);
  engine::Preferences::Save();
  LoadScene();
  EXPECT_EQ(engine::Preferences::GetInt("SWIPETYPE", -1), 2);
}

TEST_F(GameManagerTest, BackKeyIsAnsweredByTheRightPanel) {
  LoadScene();
  // The no-chest question does not answer; the main menu below it answers without acting.
  gm->HideAllPanels();
  gm->PushUIPanel(gm->mainPanel);
  gm->OpenNoChestMessagePanel(nullptr);
  Back();
  EXPECT_EQ(PanelStack(), (Stack{"MainPanel", "NoChestMessagePanel"}));

  // The level-up screen alone: nothing happens.
  gm->HideAllPanels();
  gm->PushUIPanel(gm->levelUpPanel);
  Back();
  EXPECT_EQ(PanelStack(), Stack{"LevelUpPanel"});

  // The pause panel over the HUD resumes; the HUD is not asked (it would pause again).
  gm->HideAllPanels();
  gm->PushUIPanel(gm->gamePanel);
  gm->PauseButton();
  ASSERT_EQ(PanelStack(), (Stack{"GamePanel", "PausePanel"}));
  Back();
  EXPECT_EQ(PanelStack(), Stack{"GamePanel"});
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  engine::Time::timeScale = 0.0f;

  // The main menu on top goes back to the intro.
  gm->HideAllPanels();
  gm->PushUIPanel(gm->mainPanel);
  Back();
  EXPECT_EQ(PanelStack(), Stack{"IntroPanel"});
}

TEST_F(GameManagerTest, PopOfAPanelNotOnTopHidesItButKeepsTheStack) {
  LoadScene();
  gm->HideAllPanels();
  gm->PushUIPanel(gm->mainPanel);
  gm->MainMenuToSettings();
  gm->PopUIPanel(gm->mainPanel);
  EXPECT_EQ(PanelStack(), (Stack{"MainPanel", "SettingsPanel"}));
  EXPECT_FALSE(gm->mainPanel->gameObject().activeSelf());
  // Still offered the back key in its turn: settings closes first.
  Back();
  EXPECT_EQ(PanelStack(), (Stack{"MainPanel"}));
}

TEST_F(GameManagerTest, FirstGameControlsAreClosedByTheBackKeyOnce) {
  LoadScene();
  gm->HideAllPanels();
  gm->PushUIPanel(gm->gamePanel);
  gm->PushUIPanel(gm->firstGameControlsPanel);
  EXPECT_FALSE(engine::Preferences::HasKey("ISFIRSTGAME"));
  Back();
  EXPECT_EQ(PanelStack(), Stack{"GamePanel"});
  EXPECT_EQ(engine::Preferences::GetInt("ISFIRSTGAME"), 1);
  EXPECT_FALSE(gm->firstGameControlsPanel->gameObject().activeSelf());
}

// The first game's control choice is narrower than the view: the intro card waits behind it
// hidden, not peeking out beside it, and shows once the choice is made.
TEST_F(GameManagerTest, TheIntroCardWaitsHiddenBehindTheFirstGameControls) {
  LoadScene();
  ASSERT_FALSE(gm->missionList.missions.empty());
  gm->MainMenuToShowIntro(0, gm->missionList.missions[0], 0, 0);
  ASSERT_EQ(PanelStack(), (Stack{"GamePanel", "FirstGameControlsPanel"}));
  GameMissionIntroPanel* card = gm->gamePanel->IntroCardFor(gm->missionList.missions[0].missionType);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(gm->gamePanel->introShowing());
  EXPECT_FALSE(card->gameObject().activeSelf());
  Back();
  EXPECT_EQ(PanelStack(), Stack{"GamePanel"});
  EXPECT_TRUE(card->gameObject().activeSelf());
}

TEST_F(GameManagerTest, RatingQuestionBackKeyLeavesTheMainMenuOnTop) {
  LoadScene();
  gm->HideAllPanels();
  gm->PushUIPanel(gm->mainPanel);
  gm->ShowFreeGiftBeforeRatePanel();
  gm->ShowAskForRatingPanel();
  ASSERT_EQ(PanelStack(), (Stack{"MainPanel", "AskToRatePanel"}));
  Back();
  EXPECT_EQ(PanelStack(), Stack{"MainPanel"});
}

TEST_F(GameManagerTest, StoreRequestsDoNotStack) {
  LoadScene();
  gm->HideAllPanels();
  gm->PushUIPanel(gm->mainPanel);
  gm->ShowStoreButtonToGems(false);
  gm->ShowStoreButtonToCoins(false);
  EXPECT_EQ(PanelStack(), (Stack{"MainPanel", "StorePanel"}));
  EXPECT_TRUE(gm->infoPanel->gameObject().activeSelf());
}

TEST_F(GameManagerTest, TutorialOnlyForAFirstGame) {
  LoadScene();
  EXPECT_TRUE(gm->playTutorial) << "fresh data: no gems, tutorial not played, no mission won";
  gm->PlayButton();
  EXPECT_EQ(PanelStack(), Stack{"TutorialGamePanel"});
}

TEST_F(GameManagerTest, APlayerWithGemsNeverGetsTheTutorial) {
  // A previous session left a gem in the save.
  DataStorage::SetDataDirectory(dir.path(), dir.path());
  DataStorage::Initialize();
  PlayerStats::PlayerGemsIncrement(1);
  ASSERT_TRUE(DataStorage::Save());
  DataStorage::Shutdown();
  PlayerStats::Shutdown();

  LoadScene();
  EXPECT_FALSE(gm->playTutorial);
  gm->PlayButton();
  EXPECT_EQ(PanelStack(), Stack{"MainPanel"});
  EXPECT_TRUE(gm->infoPanel->gameObject().activeSelf());
}

}  // namespace

namespace {

std::string Label(const engine::Component& panel, const std::string& path) {
  const engine::Transform* t = panel.transform().Find(path);
  const auto* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "(no label)";
}

TEST_F(GameManagerTest, TheCurrencyBarRedrawsOnEachChangeOfGoldOrGemsWhileShown) {
  LoadScene();
  ASSERT_EQ(InfoPanel::instance, gm->infoPanel);
  gm->HideAllPanels();
  gm->PushUIPanel(gm->mainPanel);
  gm->ShowStoreButtonToCoins(true);  // shows the bar
  ASSERT_TRUE(gm->infoPanel->gameObject().activeInHierarchy());
  // Drawn at the change itself, not at a later frame.
  PlayerStats::PlayerGoldIncrement(250);
  EXPECT_EQ(Label(*gm->infoPanel, "Gold/Amount"), "250");
  PlayerStats::PlayerGemsIncrement(7);
  EXPECT_EQ(Label(*gm->infoPanel, "Gems/Amount"), "7");

  // Hidden, it does not listen; shown again, it draws what is there.
  gm->HideStoreButton();
  ASSERT_FALSE(gm->infoPanel->gameObject().activeInHierarchy());
  PlayerStats::PlayerGoldIncrement(50);
  EXPECT_EQ(Label(*gm->infoPanel, "Gold/Amount"), "250");
  gm->ShowStoreButtonToCoins(true);
  EXPECT_EQ(Label(*gm->infoPanel, "Gold/Amount"), "300");
}

}  // namespace

namespace {

TEST_F(GameManagerTest, TheTitleNinjaRunsItsLoopUntilTheIntroEndsItAfterTwoAndAQuarterSeconds) {
  LoadScene();
  HXSpriteAnimator* animator = gm->introPanel->introAnimator;
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->IsCurrentAnim("ninja_run"));
  for (int i = 0; i < 120; ++i) Frame();  // 2 s, frozen
  EXPECT_TRUE(animator->IsCurrentAnim("ninja_run"));
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_TRUE(gm->introPanel->stoppedLoop());
  EXPECT_TRUE(animator->IsCurrentAnim("ninja_jump")) << "\"EndIntroLoop\" moved the animator on";
}

}  // namespace

// Each panel field is wired from the scene's own path, each to an object of its own, and hiding
// all panels switches every one of them off (a panel left out of the panel list stays null).
TEST_F(GameManagerTest, EveryPanelIsWiredFromTheSceneAndHiddenWithTheRest) {
  LoadScene();
  const std::vector<std::pair<const char*, engine::Component*>> panels = {
      {"gameOverOverlay", gm->gameOverOverlay},
      {"gamePanel", gm->gamePanel},
      {"pausePanel", gm->pausePanel},
      {"mainPanel", gm->mainPanel},
      {"failedPanel", gm->failedPanel},
      {"upgradePanel", gm->upgradePanel},
      {"endlessPanel", gm->endlessPanel},
      {"winPanel", gm->winPanel},
      {"settingsPanel", gm->settingsPanel},
      {"introPanel", gm->introPanel},
      {"firstGameControlsPanel", gm->firstGameControlsPanel},
      {"tutorialGamePanel", gm->tutorialGamePanel},
      {"openChestPanel", gm->openChestPanel},
      {"noChestMessagePanel", gm->noChestMessagePanel},
      {"askGemsToOpenChestPanel", gm->askGemsToOpenChestPanel},
      {"infoPanel", gm->infoPanel},
      {"storePanel", gm->storePanel},
      {"levelUpPanel", gm->levelUpPanel},
      {"askToQuitPanel", gm->askToQuitPanel},
      {"freeGiftBeforeRatePanel", gm->freeGiftBeforeRatePanel},
      {"askToRatePanel", gm->askToRatePanel},
      {"leaveFeedbackPanel", gm->leaveFeedbackPanel},
      {"powerUpInfoPanel", gm->powerUpInfoPanel},
      {"leaderboardPanel", gm->leaderboardPanel},
      {"achievementsPanel", gm->achievementsPanel}};
  std::set<const engine::GameObject*> objects;
  for (const auto& [key, panel] : panels) {
    ASSERT_NE(panel, nullptr) << key;
    EXPECT_TRUE(objects.insert(&panel->gameObject()).second) << key << " shares its object";
    panel->gameObject().SetActive(true);
  }
  gm->HideAllPanels();
  for (const auto& [key, panel] : panels) EXPECT_FALSE(panel->gameObject().activeSelf()) << key;
  EXPECT_TRUE(PanelStack().empty());
}
