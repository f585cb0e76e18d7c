// The HUD of a run in the real scene: intro cards and goal lines, the hearts that empty, drop
// and blink, the gold label's pace, the back key and the app's pause, and the continue offer
// with its real-time countdown.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "game/LevelManager.h"
#include "level/RunState.h"
#include "player/Ninja.h"
#include "player/NinjaInput.h"
#include "progress/GameData.h"
#include "progress/PlayerMissionData.h"
#include "support/SceneFixture.h"
#include "ui/ContinueCountdownPanel.h"
#include "ui/FailedPanel.h"
#include "ui/GameMissionIntroPanel.h"
#include "ui/GamePanel.h"
#include "ui/InGameLifeHeart.h"

namespace {
using Stack = std::vector<std::string>;

class HudTest : public testsupport::SceneFixture {
 protected:
  void SetUp() override {
    LoadScene();
    engine::Preferences::SetInt(GameManager::FIRST_GAME_KEY, 1);  // no control choice on top
    hud = gm->gamePanel;
    ASSERT_NE(hud, nullptr);
  }
  void Launch(const MissionData& mission, int catalogueIndex = 0) {
    gm->MainMenuToShowIntro(0, mission, catalogueIndex, 0);
  }
  MissionData Story(int index) {
    return gm->missionList.missions[static_cast<size_t>(gm->missionList.GetMissionAtIndex(index))];
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  /// Frames until the next refresh (frame numbers that are multiples of 10) has run.
  void ToNextRefresh() {
    do Frame();
    while (engine::Time::frameCount % 10 != 0);
  }
  int ActiveHearts() const {
    int n = 0;
    for (InGameLifeHeart* h : hud->hearts()) n += h->gameObject().activeSelf();
    return n;
  }
  int FullHearts() const {
    int n = 0;
    for (InGameLifeHeart* h : hud->hearts()) n += h->gameObject().activeSelf() && h->IsHeartFull();
    return n;
  }

  GamePanel* hud = nullptr;
};

TEST_F(HudTest, IntroCardAndGoalLineByMissionType) {
  MissionData infiltration = Story(0);
  infiltration.missionType = MissionType::Infiltration;
  infiltration.goal = 50;
  Launch(infiltration);
  EXPECT_EQ(PanelStack(), Stack{"GamePanel"});
  EXPECT_EQ(engine::Time::timeScale, 0.0f) << "the run waits for the start control";
  ASSERT_TRUE(hud->introShowing());
  EXPECT_TRUE(hud->IntroCardFor(MissionType::Infiltration)->gameObject().activeSelf());
  EXPECT_FALSE(hud->IntroCardFor(MissionType::Espionage)->gameObject().activeSelf());
  EXPECT_EQ(hud->IntroCardFor(MissionType::Infiltration)->text(),
            engine::Localization::Format("MISSION_INFILTRATION_DESC", 500));
  EXPECT_EQ(hud->goalLine(), engine::Localization::Format("INGAME_INFILTRATION_DESC", 0, 500.0f));

  MissionData espionage = Story(0);
  espionage.missionType = MissionType::Espionage;
  espionage.goal = 5;
  Launch(espionage);
  // The label shows the line, written over the longer one of the last run, and follows the
  // counter.
  engine::Transform* descObject = hud->transform().FindDescendant("MissionDesc");
  ASSERT_NE(descObject, nullptr);
  const engine::Text* label = descObject->gameObject().GetComponent<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), engine::Localization::Format("INGAME_ESPIONAGE_DESC", 0, 5));
  RunState::SetScrolls(3);
  ToNextRefresh();
  EXPECT_EQ(hud->goalLine(), engine::Localization::Format("INGAME_ESPIONAGE_DESC", 3, 5));
  EXPECT_EQ(label->text(), hud->goalLine());
  EXPECT_EQ(hud->IntroCardFor(MissionType::Espionage)->text(),
            engine::Localization::Format("MISSION_ESPIONAGE_DESC", 5));

  PlayerStats::EndlessHighScoreSubmit(1234);
  Launch(gm->endlessList.missions.front(), -1);
  EXPECT_EQ(hud->IntroCardFor(MissionType::Endless)->text(), engine::Localization::Format("BEST_HIGH_SCORE", 1234));
  EXPECT_EQ(hud->goalLine(), engine::Localization::Format("INGAME_ENDLESS_DESC", LevelManager::GetTravelDistance()));

  hud->StartPlayingButton();
  EXPECT_FALSE(hud->introShowing());
  EXPECT_FALSE(hud->IntroCardFor(MissionType::Endless)->gameObject().activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(HudTest, LostHealthEmptiesAHeartDropsOneAndBlinksThreeTimes) {
  Launch(Story(0));
  PlayerMissionData::SetHealth(3);
  hud->UISetup();
  ASSERT_EQ(hud->hearts().size(), 5u);
  EXPECT_EQ(ActiveHearts(), 3);
  EXPECT_EQ(FullHearts(), 3);
  hud->StartPlayingButton();

  PlayerMissionData::SetHealth(2);
  ToNextRefresh();
  EXPECT_EQ(FullHearts(), 2);
  EXPECT_EQ(ActiveHearts(), 3);
  EXPECT_EQ(hud->heartsDropped(), 1);
  EXPECT_TRUE(hud->heartsBlinking());

  // A second loss while blinking: one more drop, the count back at three, one routine.
  Frames(16);  // past the first blink (0.24 s)
  EXPECT_LT(hud->heartBlinksLeft(), 3);
  PlayerMissionData::SetHealth(1);
  ToNextRefresh();
  EXPECT_EQ(hud->heartsDropped(), 2);
  EXPECT_EQ(hud->heartBlinksLeft(), 3);
  // Three blinks of 0.24 s of game time; frozen, they do not advance.
  engine::Time::timeScale = 0.0f;
  Frames(60);
  EXPECT_TRUE(hud->heartsBlinking());
  engine::Time::timeScale = 1.0f;
  Frames(47);
  EXPECT_FALSE(hud->heartsBlinking());
  for (InGameLifeHeart* h : hud->hearts()) {
    auto* image = h->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->enabled()) << "the blink ends with every heart shown";
  }
}

TEST_F(HudTest, GoldLabelChangesAtMostEveryTenthFrame) {
  Launch(Story(0));
  hud->StartPlayingButton();
  ToNextRefresh();
  auto* gold = hud->gameObject().transform().Find("Gold")->gameObject().GetComponent<engine::Text>();
  ASSERT_NE(gold, nullptr);
  PlayerMissionData::CollectGold(1);
  PlayerMissionData::CollectGold(1);
  for (int i = 0; i < 9; ++i) {
    Frame();
    if (engine::Time::frameCount % 10 != 0) {
      EXPECT_NE(gold->text(), "2") << "frame " << engine::Time::frameCount;
    }
  }
  ToNextRefresh();
  EXPECT_EQ(gold->text(), "2");
}

TEST_F(HudTest, BackKeyStartsDeclinesOrPauses) {
  Launch(Story(4), 4);
  ASSERT_TRUE(hud->introShowing());
  Back();
  EXPECT_FALSE(hud->introShowing());
  EXPECT_EQ(engine::Time::timeScale, 1.0f);

  Back();
  EXPECT_EQ(PanelStack(), (Stack{"GamePanel", "PausePanel"}));
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  Back();  // the pause panel answers: resume
  EXPECT_EQ(PanelStack(), Stack{"GamePanel"});

  gm->ShowContinuePopup();
  ASSERT_TRUE(hud->continueShowing());
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  Back();
  EXPECT_FALSE(hud->continueShowing());
  EXPECT_TRUE(gm->failedPanel->gameObject().activeSelf()) << "declining ends the run as lost";
}

// The ninja drops in and lands on its spot left of the middle once the start is pressed: the
// card stands aside, so the player sees where the ninja comes and what lies just ahead of it.
TEST_F(HudTest, TheIntroCardLeavesTheHeartsMetersGoldPauseAndTheNinjasSpotInView) {
  // Every heart slot counts, shown or not: a player with more health has them all.
  Launch(Story(4), 4);
  ASSERT_TRUE(hud->introShowing());
  const int oldW = engine::Screen::width(), oldH = engine::Screen::height();
  const engine::RectTransform* card = hud->IntroCardFor(Story(4).missionType)->GetComponent<engine::RectTransform>();
  ASSERT_NE(card, nullptr);
  const char* kept[] = {"GoldIcon", "Gold",   "Heart0",        "Heart1",     "Heart2",
                        "Heart3",   "Heart4", "ShurikenMeter", "SlideMeter", "PauseButton"};
  for (const auto& [w, h] : {std::pair{1280, 720}, {1024, 768}, {1680, 720}, {800, 360}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::Screen::SetSize(w, h);
    engine::Input::SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    Frame();
    const engine::Rect c = card->screenRect();
    EXPECT_GE(c.x, 0.0f);
    EXPECT_LE(c.x + c.w, static_cast<float>(w));
    EXPECT_GE(c.y, 0.0f);
    EXPECT_LE(c.y + c.h, static_cast<float>(h));
    for (const char* name : kept) {
      engine::Transform* t = hud->transform().Find(name);
      ASSERT_NE(t, nullptr) << name;
      const engine::Rect r = t->gameObject().GetComponent<engine::RectTransform>()->screenRect();
      const bool apart = r.x + r.w <= c.x || c.x + c.w <= r.x || r.y + r.h <= c.y || c.y + c.h <= r.y;
      EXPECT_TRUE(apart) << name << " under the card";
    }
    ASSERT_NE(LevelManager::instance->ninja, nullptr);
    const engine::Vec2 spot =
        engine::Camera::main()->WorldToScreenPoint(LevelManager::instance->ninja->transform().position());
    // The ninja's own width and a step of its run, about a sixth of the screen's height.
    EXPECT_LT(spot.x + static_cast<float>(h) / 6.0f, c.x) << "the ninja's spot is under the card";
  }
  engine::Screen::SetSize(oldW, oldH);
  engine::Input::SetScreenSize({static_cast<float>(oldW), static_cast<float>(oldH)});
}

TEST_F(HudTest, PressingThePauseAndResumeControlsNeitherJumpsNorThrows) {
  DataStorage::SetJumpControl(0);  // a tap anywhere else would jump
  Launch(Story(4), 4);
  Back();  // the intro card's start
  Frames(30);
  // Presses a control as a finger would, checking the ninja's input on every frame of it.
  auto press = [&](const char* control) {
    auto at = engine::UIEventSystem::ScreenCentreOf(*world, control);
    ASSERT_TRUE(at.has_value()) << control;
    Frame([&] { engine::Input::FeedTouch(0, engine::TouchPhase::Began, *at); });
    EXPECT_EQ(NinjaInput::inputState, NinjaInputState::NONE) << control;
    EXPECT_FALSE(NinjaInput::attackPressed) << control;
    Frame([&] { engine::Input::FeedTouch(0, engine::TouchPhase::Ended, *at); });
    EXPECT_FALSE(NinjaInput::attackPressed) << control;
  };
  press("PauseButton");
  EXPECT_EQ(PanelStack(), (Stack{"GamePanel", "PausePanel"})) << "the press reached the control";
  press("ResumeButton");
  EXPECT_EQ(PanelStack(), Stack{"GamePanel"});
  Frames(10);
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::NONE);

  // A tap beside the controls still jumps.
  const engine::Vec2 open{engine::Input::screenSize().x * 0.25f, engine::Input::screenSize().y * 0.5f};
  Frame([&] { engine::Input::FeedTouch(0, engine::TouchPhase::Began, open); });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::PRESSING_JUMP);
}

TEST_F(HudTest, AppPauseOnlyPausesARunningRun) {
  Launch(Story(0));
  world->BroadcastApplicationPause(true);  // intro showing
  EXPECT_EQ(PanelStack(), Stack{"GamePanel"});
  hud->StartPlayingButton();
  world->BroadcastApplicationPause(true);
  EXPECT_EQ(PanelStack(), (Stack{"GamePanel", "PausePanel"}));
  world->BroadcastApplicationPause(false);
  world->BroadcastApplicationPause(true);  // already paused: frozen, nothing more
  EXPECT_EQ(PanelStack(), (Stack{"GamePanel", "PausePanel"}));
  gm->ResumeButton();
  gm->ShowContinuePopup();
  world->BroadcastApplicationPause(true);
  EXPECT_EQ(PanelStack(), Stack{"GamePanel"});
}

TEST_F(HudTest, ContinueForThreeGemsCountsDownOnRealTime) {
  Launch(Story(0));
  hud->StartPlayingButton();
  PlayerStats::PlayerGemsIncrement(2 - PlayerStats::PlayerGems());
  gm->ShowContinuePopup();
  auto* offer = hud->gameObject().transform().Find("ContinuePopup");
  ASSERT_NE(offer, nullptr);
  offer->gameObject().SendMessage("YesContinue");  // 2 gems: the store, the offer stays
  EXPECT_EQ(PlayerStats::PlayerGems(), 2);
  EXPECT_EQ(PanelStack().back(), "StorePanel");
  EXPECT_TRUE(hud->continueShowing());
  gm->HideStoreButton();

  PlayerStats::PlayerGemsIncrement(1);
  offer->gameObject().SendMessage("YesContinue");
  EXPECT_EQ(PlayerStats::PlayerGems(), 0);
  EXPECT_EQ(LevelManager::ContinueUsed(), 1);
  EXPECT_FALSE(hud->continueShowing());
  auto* countdown =
      hud->gameObject().transform().Find("ContinueCountdown")->gameObject().GetComponent<ContinueCountdownPanel>();
  ASSERT_NE(countdown, nullptr);
  EXPECT_TRUE(countdown->gameObject().activeSelf());
  std::vector<int> shown;
  for (int i = 0; i < 200 && countdown->gameObject().activeSelf(); ++i) {
    if (shown.empty() || shown.back() != countdown->shownNumber()) shown.push_back(countdown->shownNumber());
    EXPECT_EQ(engine::Time::timeScale, 0.0f) << "frozen while counting";
    Frame();
  }
  EXPECT_EQ(shown, (std::vector<int>{3, 2, 1}));
  EXPECT_FALSE(countdown->gameObject().activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

}  // namespace
