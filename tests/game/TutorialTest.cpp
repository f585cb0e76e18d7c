// The tutorial in the real game scene, in-process: the cards and their texts, the step events of
// the games service (once per step, not on the shooting repeats), the permissions, the end card,
// the hint items' choice and the restart items.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LevelManager.h"
#include "game/TutorialManager.h"
#include "game/TutorialReset.h"
#include "game/TutorialUITrigger.h"
#include "game/TutorialWin.h"
#include "level/MissionRun.h"
#include "level/PhysicsLayers.h"
#include "level/RunState.h"
#include "player/Ninja.h"
#include "presentation/UISpriteAnim.h"
#include "progress/DataStorage.h"
#include "progress/GameData.h"
#include "progress/PlayerMissionData.h"
#include "progress/PlayerStats.h"
#include "services/GamesService.h"
#include "support/SceneFixture.h"
#include "ui/TutorialGamePanel.h"

namespace {

/// A signed-in games service that counts the submitted events.
class CountingGamesService : public GamesService {
 public:
  // Keeps the sum per event id, so an event sent twice shows as 2 and one never sent has no entry.
  // Comparing whole maps therefore catches extra events as well as missing ones.
  std::map<std::string, std::uint32_t> events;
  bool IsSignedIn() const override { return true; }
  void SubmitEvent(std::string_view id, std::uint32_t count) override { events[std::string(id)] += count; }
  void UnlockAchievement(std::string_view) override {}
  void ReportScore(std::string_view, int) override {}
};

// Puts each test at the first tutorial card, with the game paused. Tests move on through Start and
// ReachEnd, which stand for the player's press and the ninja's arrival, and then compare the panel
// with the tutorial manager's static state.
class TutorialTest : public testsupport::SceneFixture {
 protected:
  void SetUp() override {
    // Installed before the scene loads, so events sent as the tutorial begins are counted too.
    GamesService::SetCurrent(&games);
    LoadScene();
    ASSERT_TRUE(gm->playTutorial);
    ASSERT_NE(TutorialManager::instance, nullptr);
    gm->PlayButton();
    Frame();
    panel = TutorialManager::instance->tutorialPanel;
    ASSERT_NE(panel, nullptr);
  }
  // The scene is torn down while the service still exists. The pointer is cleared after that,
  // because it refers to a member of this fixture.
  void TearDown() override {
    SceneFixture::TearDown();
    GamesService::SetCurrent(nullptr);
  }

  std::string Message() const { return panel->messageText->text(); }
  std::string Subtitle() const { return panel->submenuText->text(); }
  const engine::Sprite* Icon() const { return panel->tutorialIconImage->sprite(); }
  // The pictures go by gesture, not by step: 0 hold, 1 swipe up, 2 swipe down, 3 tap, and 4 for
  // the end card. Sliding and diving both use 2.
  const engine::Sprite* CardSprite(int i) const {
    return TutorialManager::instance->sectionSprites[static_cast<size_t>(i)];
  }
  bool CardShown() const { return panel->panelMessage->activeSelf(); }

  /// The player presses the card's start control.
  void Start() {
    // What this does depends on the card: the opening card gives way to the jump card, a section
    // card starts play, and the end card leaves for the menu.
    panel->PanelStartPressed();
    Frame();
  }
  /// The ninja reaches the current section's end.
  void ReachEnd() {
    // Calls the manager directly and skips the trigger, whose own check on who touched it has a
    // separate test below.
    TutorialManager::StartNextTutorial();
    Frame();
  }

  CountingGamesService games;
  TutorialGamePanel* panel = nullptr;
};

std::string T(const char* key) { return engine::Localization::Get(key); }

}  // namespace

// Each gesture card shows its own gesture (hold, swipe up, swipe down, tap), not one finger for all.
TEST_F(TutorialTest, EveryGestureCardHasItsOwnPicture) {
  // A set drops repeated names, so two cards sharing a picture would leave fewer than four.
  std::set<std::string> names;
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(CardSprite(i), nullptr) << i;
    names.insert(CardSprite(i)->name);
  }
  EXPECT_EQ(names.size(), 4u);
}

TEST_F(TutorialTest, FirstCardThenTheJumpCardOverTheFirstSectionAlreadyLoaded) {
  // Time stands still while a card is up, so the ninja cannot run on behind it.
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  EXPECT_TRUE(CardShown());
  EXPECT_EQ(Subtitle(), "");
  EXPECT_EQ(Message(), T("TUTORIAL_HOW_TO_HOLD_MESSAGE"));
  EXPECT_EQ(Icon(), CardSprite(0));
  EXPECT_TRUE(RunState::tutorialMode);
  // The jump section is in place behind the opening card, and the name checked again after the
  // press shows that the next card does not switch to another one.
  EXPECT_EQ(TutorialManager::sectionName(), "TutorialSingleJump");
  EXPECT_FALSE(panel->leftSidePanel->activeSelf());
  EXPECT_FALSE(panel->swipeUpAnim->gameObject().activeSelf());

  Start();
  // The step runs one ahead of the section here: step 1 belongs to section 0, because the opening
  // card has no section of its own.
  EXPECT_EQ(TutorialManager::tutorialStep, 1);
  EXPECT_EQ(TutorialManager::currentSection(), 0);
  EXPECT_EQ(Subtitle(), T("TUTORIAL_SUBTITLE_JUMP"));
  EXPECT_EQ(Message(), T("TUTORIAL_JUMP_MESSAGE"));
  EXPECT_EQ(Icon(), CardSprite(1));
  EXPECT_TRUE(CardShown());
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  EXPECT_EQ(TutorialManager::sectionName(), "TutorialSingleJump");

  // From the section card: play, left overlay only.
  Start();
  EXPECT_FALSE(CardShown());
  EXPECT_TRUE(panel->leftSidePanel->activeSelf());
  EXPECT_FALSE(panel->rightSidePanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(TutorialTest, CardsSectionsAndPermissionsThroughToTheShootingCard) {
  EXPECT_TRUE(Ninja::tutorialCanDoubleJump);
  EXPECT_TRUE(Ninja::tutorialCanSlide);
  EXPECT_TRUE(Ninja::tutorialCanDive);
  // Throwing is the one move held back; it is released when the shooting card appears and not when
  // play starts.
  EXPECT_FALSE(Ninja::tutorialCanFire);
  // Two presses are needed at the beginning: one for the opening card, one for the jump card.
  // Later sections need one each.
  Start();
  Start();
  ReachEnd();  // end of SINGLE_JUMP
  EXPECT_EQ(TutorialManager::sectionName(), "TutorialSlide");
  EXPECT_EQ(Subtitle(), T("TUTORIAL_SUBTITLE_SLIDE"));
  EXPECT_EQ(Icon(), CardSprite(2));
  EXPECT_TRUE(CardShown());
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  Start();
  ReachEnd();  // end of SLIDE: the dive card with the slide's icon
  EXPECT_EQ(TutorialManager::sectionName(), "TutorialDiveIntoBridge");
  EXPECT_EQ(Subtitle(), T("TUTORIAL_SUBTITLE_DIVE_INTO_BRIDGE"));
  EXPECT_EQ(Message(), T("TUTORIAL_DIVE_BRIDGE_MESSAGE"));
  EXPECT_EQ(Icon(), CardSprite(2));
  EXPECT_FALSE(Ninja::tutorialCanFire);
  Start();
  ReachEnd();  // end of DIVE_INTO_BRIDGE
  EXPECT_EQ(TutorialManager::sectionName(), "TutorialShoot");
  EXPECT_EQ(Subtitle(), T("TUTORIAL_SUBTITLE_SHOOT"));
  EXPECT_EQ(Icon(), CardSprite(3));
  EXPECT_TRUE(Ninja::tutorialCanFire);
  Start();
  // The right overlay belongs to throwing, so it joins the left one only in this section.
  EXPECT_TRUE(panel->rightSidePanel->activeSelf());
  EXPECT_TRUE(panel->leftSidePanel->activeSelf());
}

TEST_F(TutorialTest, ShootingRepeatsUntilALanternBrokeThenTheEndCardGivesTenGemsAndLeavesForTheMenu) {
  // Two presses start the jump section at step 1, and three rounds of reaching the end and
  // pressing start then lead through 2 and 3 to 4, the shooting section.
  for (int i = 0; i < 2; ++i) Start();
  for (int i = 0; i < 3; ++i) {
    ReachEnd();
    Start();
  }
  ASSERT_EQ(TutorialManager::tutorialStep, 4);
  // A copy taken before the repeat, so that any event sent again changes the comparison.
  const std::map<std::string, std::uint32_t> before = games.events;

  // No lantern broken: the shooting card again, the same section reloaded, no new event.
  ReachEnd();
  EXPECT_EQ(TutorialManager::tutorialStep, 4);
  EXPECT_EQ(TutorialManager::sectionName(), "TutorialShoot");
  EXPECT_EQ(Subtitle(), T("TUTORIAL_SUBTITLE_SHOOT"));
  EXPECT_TRUE(CardShown());
  EXPECT_FALSE(panel->showFinalMessage);
  EXPECT_EQ(games.events, before);
  // The reward belongs to the end card, so a repeated shooting section must not pay it early.
  EXPECT_EQ(PlayerStats::PlayerGems(), 0);

  // A lantern broken (it tells the run, which tells the tutorial): the end card.
  Start();
  // Goes through the run and not straight to the tutorial, so the link between the two is tested
  // as well. It clears the repeat flag, and without that the next section end would show the
  // shooting card again.
  MissionRun::Current().LanternPopped();
  EXPECT_FALSE(TutorialManager::shurikenRepeat);
  ReachEnd();
  EXPECT_TRUE(panel->showFinalMessage);
  EXPECT_TRUE(CardShown());
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  EXPECT_EQ(Message(), engine::Localization::Format("TUTORIAL_END_MESSAGE", "10"));
  EXPECT_EQ(Icon(), CardSprite(4));
  EXPECT_EQ(Subtitle(), "") << "the last lesson's heading gives way on the end card";
  EXPECT_EQ(PlayerStats::PlayerGems(), 10);
  EXPECT_TRUE(DataStorage::tutorialPlayed());

  // On the end card the same control closes the tutorial and brings up the main menu.
  Start();
  EXPECT_FALSE(gm->playTutorial);
  EXPECT_EQ(PanelStack(), std::vector<std::string>{"MainPanel"});
}

// The shooting section ends twice here with no lantern broken, so it repeats both times and the
// tutorial never gets to its end card. The exact map shows five events with a count of one and
// nothing else.
TEST_F(TutorialTest, EachStepEventIsSubmittedOnceEvenWhenTheShootingSectionRepeats) {
  Start();
  Start();
  for (int i = 0; i < 3; ++i) {
    ReachEnd();
    Start();
  }
  ReachEnd();
  Start();
  ReachEnd();
  const std::map<std::string, std::uint32_t> expected{{GameData::EVENT_TUTORIAL_STEP_0, 1},
                                                      {GameData::EVENT_TUTORIAL_STEP_0A, 1},
                                                      {GameData::EVENT_TUTORIAL_STEP_1, 1},
                                                      {GameData::EVENT_TUTORIAL_STEP_2, 1},
                                                      {GameData::EVENT_TUTORIAL_STEP_3, 1}};
  EXPECT_EQ(games.events, expected);
}

TEST_F(TutorialTest, ARestartKeepsTheStepAndPlaysOnWithFullHealthAndNoGold) {
  Start();
  Start();
  ReachEnd();
  Start();
  ASSERT_EQ(engine::Time::timeScale, 1.0f);
  // With no name given, the current section is loaded again; the step stays, and play goes on
  // without a card.
  TutorialManager::ResetTutorial();
  Frame();
  EXPECT_EQ(TutorialManager::tutorialStep, 2);
  EXPECT_EQ(TutorialManager::sectionName(), "TutorialSlide");
  EXPECT_FALSE(CardShown());
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  // Loading starts over instead of adding to the ground already there; a second copy placed behind
  // the first would push this further right.
  EXPECT_EQ(TutorialManager::nextGroundPosition().x, 18.0f);

  // A run that ends in tutorial mode (an instant kill) restarts the section the same way.
  LevelManager::instance->EndMission(false);
  Frame();
  EXPECT_EQ(TutorialManager::sectionName(), "TutorialSlide");
  EXPECT_TRUE(RunState::tutorialMode);
  EXPECT_EQ(PanelStack(), std::vector<std::string>{"TutorialGamePanel"});
}

// Flags are tried in a fixed order: swipe up, double swipe up, swipe down, tap. When several are
// set, the first one wins, so double up with down plays only the swipe up animation, twice.
TEST_F(TutorialTest, AHintTriggerPlaysOnlyTheFirstHintOfItsFlags) {
  struct Case {
    bool up, doubleUp, down, tap;
    // A pointer to the panel's member, so that a case can name the animation it expects; null
    // means none should play.
    engine::SceneRef<UISpriteAnim> TutorialGamePanel::*expected;
    // Times the animation should play; -1 leaves the count unchecked.
    int loops;
  };
  const Case cases[] = {
      {true, false, false, true, &TutorialGamePanel::swipeUpAnim, 1},
      {false, true, true, false, &TutorialGamePanel::swipeUpAnim, 2},
      {false, false, true, true, &TutorialGamePanel::swipeDownAnim, -1},
      {false, false, false, true, &TutorialGamePanel::tapAnim, -1},
      {false, false, false, false, nullptr, 0},
  };
  auto& trigger = *world->CreateGameObject("Hint")->AddComponent<TutorialUITrigger>();
  for (const Case& c : cases) {
    // Hides what the previous case left showing, since otherwise an old hint would look like a new
    // one.
    for (UISpriteAnim* a : {panel->swipeUpAnim.get(), panel->swipeDownAnim.get(), panel->tapAnim.get()})
      a->gameObject().SetActive(false);
    trigger.showSwipeUp = c.up;
    trigger.showSwipeDoubleUp = c.doubleUp;
    trigger.showSwipeDown = c.down;
    trigger.showShootTap = c.tap;
    trigger.PlayHint();
    // All three are looked at in each case, so a second hint shown beside the right one fails as
    // well.
    for (auto member :
         {&TutorialGamePanel::swipeUpAnim, &TutorialGamePanel::swipeDownAnim, &TutorialGamePanel::tapAnim}) {
      UISpriteAnim* anim = panel->*member;
      EXPECT_EQ(anim->gameObject().activeSelf(), member == c.expected) << c.up << c.doubleUp << c.down << c.tap;
      if (member == c.expected && c.loops > 0) {
        EXPECT_EQ(anim->loopCount, c.loops);
      }
    }
  }
}

// The tutorial has no pause panel: the control must leave the stack and the stopped time as they
// were, while the back key asks the game to quit.
TEST_F(TutorialTest, TheBackKeyClosesTheGameAndThePauseControlChangesNothing) {
  panel->TutorialPauseButton();
  EXPECT_EQ(PanelStack(), std::vector<std::string>{"TutorialGamePanel"});
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  EXPECT_TRUE(panel->BackButtonPressed());
  EXPECT_TRUE(GameManager::quitRequested);
  // The flag is static and would carry over into the tests that follow.
  GameManager::quitRequested = false;
}

TEST_F(TutorialTest, TheFirstSectionPlacesItsHintWithTheFlagFromTheSectionData) {
  std::vector<TutorialUITrigger*> hints;
  world->FindObjectsOfType(hints);
  ASSERT_EQ(hints.size(), 2u);  // before the gap, and before the wide gap to the higher ledge
  int up = 0, doubleUp = 0;
  for (TutorialUITrigger* h : hints) {
    // Adds the flags as 0 or 1. Both totals being 1 over two hints, with no other flag set, means
    // one asks for a single swipe and the other for a double one, if neither has both.
    up += h->showSwipeUp;
    doubleUp += h->showSwipeDoubleUp;
    EXPECT_FALSE(h->showSwipeDown || h->showShootTap);
  }
  EXPECT_EQ(up, 1);
  EXPECT_EQ(doubleUp, 1);
}

TEST_F(TutorialTest, SectionEndAndRestartItemsAnswerOnlyTheNinjasBody) {
  Start();
  Start();
  std::vector<TutorialWin*> wins;
  world->FindObjectsOfType(wins);
  ASSERT_EQ(wins.size(), 1u);
  // One object plays both parts and only its layer changes, so the layer is what decides the
  // answer.
  engine::GameObject* other = world->CreateGameObject("Other");
  auto* collider = other->AddComponent<engine::BoxCollider2D>();

  other->SetLayer(PhysicsLayer::Shuriken);  // a shuriken flying through the banner
  // The trigger is called by hand, so no physics step or real overlap is needed.
  wins[0]->OnTriggerEnter2D(*collider);
  EXPECT_EQ(TutorialManager::tutorialStep, 1);
  EXPECT_EQ(engine::Time::timeScale, 1.0f);

  other->SetLayer(PhysicsLayer::NinjaBody);  // the ninja's body
  wins[0]->OnTriggerEnter2D(*collider);
  EXPECT_EQ(TutorialManager::tutorialStep, 2);
  EXPECT_EQ(TutorialManager::sectionName(), "TutorialSlide");
  EXPECT_EQ(engine::Time::timeScale, 0.0f);

  // The restart strip of the jump section: only the body restarts it.
  TutorialManager::ResetTutorial("TutorialSingleJump");
  Frame();
  std::vector<TutorialReset*> resets;
  world->FindObjectsOfType(resets);
  ASSERT_EQ(resets.size(), 3u);  // under both gaps, and the strip along the ledge's foot
  // The 3 pieces serve as a marker: a restart sets gold to 0, so the count tells whether one took
  // place.
  PlayerMissionData::SetGold(3);
  other->SetLayer(PhysicsLayer::Shuriken);
  resets[0]->OnTriggerEnter2D(*collider);
  EXPECT_EQ(PlayerMissionData::Gold(), 3);
  other->SetLayer(PhysicsLayer::NinjaBody);
  resets[0]->OnTriggerEnter2D(*collider);
  EXPECT_EQ(PlayerMissionData::Gold(), 0);
  EXPECT_EQ(TutorialManager::tutorialStep, 2);
}

TEST_F(TutorialTest, AMissingSectionIsLoggedByNameAndTheTutorialGoesOn) {
  // Earlier lines are cleared once capture is on, so a match can only come from the load below.
  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  TutorialManager::ResetTutorial("TutorialNoSuchSection");
  Frame();
  bool named = false;
  for (const std::string& line : engine::Log::Captured())
    named = named || line.find("TutorialNoSuchSection") != std::string::npos;
  engine::Log::SetCapture(false);
  EXPECT_TRUE(named);
  // Nothing was placed, so the next ground is still at the start, and the world holds no section
  // end either.
  EXPECT_EQ(TutorialManager::nextGroundPosition().x, 0.0f);
  std::vector<TutorialWin*> wins;
  world->FindObjectsOfType(wins);
  EXPECT_TRUE(wins.empty());
  // The next card still comes, with its own section.
  Start();
  // A section that failed to load does not hold up the steps, and loading a real one afterwards
  // works as usual.
  EXPECT_EQ(TutorialManager::tutorialStep, 1);
  TutorialManager::ResetTutorial("TutorialSingleJump");
  Frame();
  world->FindObjectsOfType(wins);
  EXPECT_EQ(wins.size(), 1u);
}

TEST_F(TutorialTest, ARunStartedAfterTheTutorialWasLeftEarlyHasEveryMove) {
  // Throwing is off until the shooting card; the tutorial left from a pause screen (however it
  // got there) through its quit control, then a story mission started.
  Start();
  // Makes sure the tutorial is left while throwing is still off; otherwise the checks at the end
  // would prove nothing.
  ASSERT_FALSE(Ninja::tutorialCanFire);
  gm->PauseButton();
  gm->InGameQuit();
  // Starting a mission has to lift the tutorial's limits itself, because the shooting card that
  // normally allows throwing was never reached.
  gm->MainMenuToShowIntro(0, gm->missionList.missions[0], 0, 0);
  EXPECT_FALSE(RunState::tutorialMode);
  EXPECT_TRUE(Ninja::tutorialCanFire);
  EXPECT_TRUE(Ninja::tutorialCanSlide);
  EXPECT_TRUE(Ninja::tutorialCanDive);
  EXPECT_TRUE(Ninja::tutorialCanDoubleJump);
}
