// The result screens over the overlay in the real scene: what the failed and win screens show,
// the next control held back until the overlay's sequence ends, the back key during the fade,
// and the level-up screen's collect control after its intro animation.
#include <gtest/gtest.h>

#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"
#include "game/LevelManager.h"
#include "level/RunState.h"
#include "progress/PlayerMissionData.h"
#include "support/SceneFixture.h"
#include "ui/FailedPanel.h"
#include "ui/GameOverOverlay.h"
#include "ui/LevelUpPanel.h"
#include "ui/WinPanel.h"

namespace {
using Stack = std::vector<std::string>;

// Tests reach a result screen by calling the game's own transitions, then count frames to see what
// has appeared. Only the back key is fed as input.
class HudResultScreensTest : public testsupport::SceneFixture {
 protected:
  void SetUp() override {
    LoadScene();
    engine::Preferences::SetInt(GameManager::FIRST_GAME_KEY, 1);
  }
  // The index goes through GetMissionAtIndex to find the place in the list. The mission comes back
  // as a copy, so a test can change its type and goal without touching the list.
  MissionData Story(int index) {
    return gm->missionList.missions[static_cast<size_t>(gm->missionList.GetMissionAtIndex(index))];
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

TEST_F(HudResultScreensTest, ALostMissionShowsTheProgressReachedAndTheNextControlAfterTheFade) {
  MissionData espionage = Story(0);
  espionage.missionType = MissionType::Espionage;
  espionage.goal = 5;
  gm->MainMenuToShowIntro(0, espionage, 0, 0);
  // Set after the run has started and before it is lost, so that the summary has 3 scrolls of 5 to
  // show.
  RunState::SetScrolls(3);
  LevelManager::NoContinue();
  FailedPanel* failed = FailedPanel::instance;
  ASSERT_NE(failed, nullptr);
  EXPECT_TRUE(failed->gameObject().activeSelf());
  EXPECT_EQ(failed->missionSummary->text(), engine::Localization::Format("INGAME_ESPIONAGE_DESC", 3, 5));
  // Game time stands still from the moment of losing, yet the fade below moves on, so it has to
  // count real time.
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  GameOverOverlay* overlay = gm->gameOverOverlay;
  ASSERT_TRUE(overlay->gameObject().activeSelf());
  Frames(30);  // half a second of the one-second fade
  EXPECT_GT(overlay->backdropAlpha(), 0.3f);
  EXPECT_LT(overlay->backdropAlpha(), 0.7f);
  EXPECT_FALSE(failed->nextButton->activeSelf());
  // With the 30 before, 70 frames make about 1.17 seconds, just past the fade's one second.
  Frames(40);
  EXPECT_TRUE(failed->nextButton->activeSelf());
  EXPECT_EQ(overlay->ninjaAnimation(), "lose_ninja");
  EXPECT_EQ(engine::Time::timeScale, 1.0f) << "the lose animation plays on game time";
}

TEST_F(HudResultScreensTest, BackKeyDuringTheFadeLeavesTheResultScreenAtOnce) {
  gm->MainMenuToShowIntro(0, Story(0), 0, 0);
  LevelManager::NoContinue();
  // About a sixth of a second, well inside the fade; the hidden next button confirms it before the
  // key is pressed.
  Frames(10);
  ASSERT_FALSE(FailedPanel::instance->nextButton->activeSelf());
  Back();
  EXPECT_FALSE(FailedPanel::instance->gameObject().activeSelf());
  EXPECT_FALSE(gm->gameOverOverlay->gameObject().activeSelf());
  EXPECT_EQ(PanelStack(), Stack{"UpgradePanel"});
}

TEST_F(HudResultScreensTest, AWinThatRaisedTheLevelOffersTheLevelUpScreenWhichCollectsAfterItsIntro) {
  MissionData infiltration = Story(1);
  infiltration.missionType = MissionType::Infiltration;
  infiltration.goal = 50;
  // No run is started in this test, so the current mission and its index are put in by hand.
  gm->m_currentMissionData = infiltration;
  LevelManager::missionIndex = 1;
  WinPanel* win = WinPanel::instance;
  ASSERT_NE(win, nullptr);
  win->gameObject().SetActive(true);
  win->UpdateWinPanel(infiltration, true, CHEST_EMPTY);
  // The goal of 50 is expected as 500, ten times the stored number, and in both places, though no
  // distance was run here.
  const std::string both = engine::Localization::Format("INGAME_INFILTRATION_DESC", 500, 500.0f);
  EXPECT_EQ(win->missionSummary->text(), both);
  EXPECT_EQ(win->chestText->text(), "0");
  // Called directly, so the test need not wait for the overlay. After a raised level the level-up
  // button takes the next button's place.
  WinPanel::ShowNextButton();
  EXPECT_TRUE(win->levelUpButton->activeSelf());
  EXPECT_FALSE(win->nextButton->activeSelf());

  // Empties the stack first, so that the level-up screen is expected alone on it.
  gm->HideAllPanels();
  gm->WinPanelToLevelUp();
  EXPECT_EQ(PanelStack(), Stack{"LevelUpPanel"});
  LevelUpPanel* levelUp = gm->levelUpPanel;
  EXPECT_FALSE(levelUp->collectShowing());
  Back();  // not an answerer: nothing happens
  EXPECT_EQ(PanelStack(), Stack{"LevelUpPanel"});
  auto* gems = levelUp->gameObject().transform().Find("Box/GemsText")->gameObject().GetComponent<engine::Text>();
  EXPECT_EQ(gems->text(), engine::Localization::Format("NUMBER_OF_GEMS_MESSAGE", 10));
  // Eight frames at ten a second last 0.8 seconds, or 48 of these frames; 70 leave some room.
  Frames(70);  // the intro's eight frames at ten a second, on real time (the game is frozen)
  EXPECT_TRUE(levelUp->collectShowing());
  // No frame runs between this call and the check, so the change to the upgrade screen has to
  // happen within the call.
  levelUp->PlayOutro();
  EXPECT_EQ(PanelStack(), Stack{"UpgradePanel"});
}

}  // namespace
