// The chest row, the gem question and the reveal in the real scene, on a test clock: what each
// chest button shows as time passes, which rule a tap follows, the reveal's one real second and
// its table of rewards, the music around it, and leaving it by the back key or collecting.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/MusicManager.h"
#include "storage/DateTime.h"
#include "support/SceneFixture.h"
#include "ui/AskGemsToOpenChestPanel.h"
#include "ui/ChestButton.h"
#include "ui/MainPanel.h"
#include "ui/OpenChestPanel.h"

namespace {
using Stack = std::vector<std::string>;
using State = ChestButton::State;

class ChestScreensTest : public testsupport::SceneFixture {
 protected:
  void SetUp() override {
    DateTime::SetNowOverride(now);
    engine::Localization::Init("en");
    // A player past the tutorial, on the main menu.
    DataStorage::SetDataDirectory(dir.path(), dir.path());
    DataStorage::Initialize();
    DataStorage::SetTutorialPlayed();
    ASSERT_TRUE(DataStorage::Save());
    DataStorage::Shutdown();
    PlayerStats::Shutdown();
    LoadScene();
    gm->PlayButton();
    ASSERT_EQ(PanelStack(), Stack{"MainPanel"});
    ASSERT_EQ(gm->mainPanel->chestButtons().size(), 4u);
  }
  void TearDown() override {
    DateTime::SetNowOverride(std::nullopt);
    SceneFixture::TearDown();
  }

  ChestButton& Chest(int i) const { return *gm->mainPanel->chestButtons()[static_cast<size_t>(i)]; }
  void Pass(double seconds) {
    now = now.AddSeconds(seconds);
    DateTime::SetNowOverride(now);
    Frame();
  }
  void Tap(int i) { Chest(i).OnMessage("TryToOpenChest"); }
  int Gems() const { return PlayerStats::PlayerGems(); }
  void SetGems(int gems) { PlayerStats::PlayerGemsIncrement(gems - PlayerStats::PlayerGems()); }

  DateTime now = *DateTime::FromCivil(2026, 3, 1, 12, 0, 0);
};

// A waiting chest names what starts it with the device the player is using on the menu, and
// follows a change of device at once.
TEST_F(ChestScreensTest, AWaitingChestSaysHowToStartItWithTheDeviceInUse) {
  PlayerStats::UpdateChestData(1, CHEST_LEVEL_1, false);
  const engine::Vec2 sky{640.0f, 700.0f};  // on no control
  SDL_Event mouse{};
  mouse.button = SDL_MouseButtonEvent{SDL_MOUSEBUTTONDOWN, 0, 0, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 640, 20};
  SDL_Event mouseUp = mouse;
  mouseUp.button.type = SDL_MOUSEBUTTONUP;
  mouseUp.button.state = SDL_RELEASED;
  const struct {
    const char* device;
    std::function<void()> press, release;
    const char* text;
  } cases[] = {
      {"finger", [&] { engine::Input::FeedTouch(3, engine::TouchPhase::Began, sky); },
       [&] { engine::Input::FeedTouch(3, engine::TouchPhase::Ended, sky); }, "Tap to unlock"},
      {"keyboard", [] { engine::Input::FeedKey(SDL_SCANCODE_DOWN, true); },
       [] { engine::Input::FeedKey(SDL_SCANCODE_DOWN, false); }, "Press Enter to unlock"},
      {"mouse", [&] { engine::Input::HandleSdlEvent(mouse); }, [&] { engine::Input::HandleSdlEvent(mouseUp); },
       "Click to unlock"},
      {"gamepad", [] { engine::Input::FeedButton(0, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true); },
       [] { engine::Input::FeedButton(0, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false); }, "Press A to unlock"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    Frame(c.press);
    Frame(c.release);
    Frame();
    EXPECT_EQ(Chest(1).state(), State::Waiting);
    EXPECT_EQ(Chest(1).statusText(), c.text);
  }
  engine::Localization::Init("de");
  Frame();
  Frame();
  EXPECT_EQ(Chest(1).statusText(), "Mit A öffnen");
  engine::Localization::Init("en");
}

TEST_F(ChestScreensTest, EachButtonShowsItsSlotAndFollowsTheClock) {
  PlayerStats::UpdateChestData(0, CHEST_TUTORIAL, false);
  PlayerStats::UpdateChestData(2, CHEST_LEVEL_2, false);
  Frame();
  EXPECT_EQ(Chest(0).state(), State::Waiting);
  EXPECT_EQ(Chest(0).statusText(), "Click to unlock");  // a desktop, nothing pressed yet
  EXPECT_FALSE(Chest(0).priceShown());
  EXPECT_TRUE(Chest(0).GetComponent<engine::Button>()->interactable());
  EXPECT_EQ(Chest(1).state(), State::Empty);
  EXPECT_EQ(Chest(1).statusText(), "Empty");
  EXPECT_FALSE(Chest(1).GetComponent<engine::Button>()->interactable()) << "an empty slot is not clickable";

  // The tutorial chest's minute starts; the other chest now waits locked.
  Tap(0);
  EXPECT_EQ(Chest(0).state(), State::CountingDown);
  EXPECT_EQ(Chest(0).statusText(), "1 min");
  EXPECT_TRUE(Chest(0).priceShown());
  EXPECT_EQ(Chest(0).priceText(), "1");
  EXPECT_EQ(Chest(2).statusText(), "Locked");

  // The countdown moves each frame, and the price turns red while the gems fall short.
  SetGems(0);
  Pass(30);
  EXPECT_EQ(Chest(0).statusText(), "30 s");
  const engine::Text* cost = Chest(0).transform().Find("Price/Cost")->gameObject().GetComponent<engine::Text>();
  EXPECT_EQ(cost->color(), Chest(0).notAffordPriceColor);
  SetGems(1);
  Frame();
  EXPECT_EQ(cost->color(), Chest(0).affordPriceColor);

  // Ready: no price; the locked chest may start its own timer now, and says so by itself.
  Pass(31);
  EXPECT_EQ(Chest(0).state(), State::Ready);
  EXPECT_EQ(Chest(0).statusText(), "Open!");
  EXPECT_FALSE(Chest(0).priceShown());
  EXPECT_EQ(Chest(2).statusText(), "Click to unlock");

  // An hour or more left reads in hours and minutes.
  PlayerStats::StartChestTimer(2);
  PlayerStats::GetChestData(2).SetChestAvailableTime(now.AddMinutes(65.5));
  Frame();
  EXPECT_EQ(Chest(2).statusText(), "1 h 5 min");
  EXPECT_EQ(Chest(2).priceText(), "14");
}

TEST_F(ChestScreensTest, ATapOpensAReadyChestFreeOffersGemsWhileATimerRunsAndOtherwiseStartsTheTimer) {
  PlayerStats::UpdateChestData(0, CHEST_LEVEL_1, false);
  PlayerStats::UpdateChestData(2, CHEST_LEVEL_2, false);
  SetGems(4);
  Tap(0);
  ASSERT_TRUE(PlayerStats::GetChestData(0).TimerOn());

  // A second chest while one counts down: the gem question, not a second timer.
  Tap(2);
  EXPECT_EQ(PanelStack(), (Stack{"MainPanel", "AskGemsToOpenChestPanel"}));
  EXPECT_FALSE(PlayerStats::GetChestData(2).TimerOn());
  EXPECT_EQ(gm->askGemsToOpenChestPanel->amountText->text(), "6");
  EXPECT_EQ(gm->askGemsToOpenChestPanel->messageText->text(), "Open this chest now for 6 gems?");
  Back();  // the question does not answer the back key, and the menu below does not act
  EXPECT_EQ(PanelStack(), (Stack{"MainPanel", "AskGemsToOpenChestPanel"}));
  gm->CloseAskGemsToOpenChestPanel();
  // The counting chest itself is offered too, at the price of its minutes left.
  Pass(4 * 60);
  Tap(0);
  EXPECT_EQ(gm->askGemsToOpenChestPanel->amountText->text(), "2");
  gm->CloseAskGemsToOpenChestPanel();

  // Chest 0's time has passed: tapping chest 2 starts its timer though chest 0 is not opened.
  Pass(6 * 60 + 1);
  Tap(2);
  EXPECT_EQ(PanelStack(), Stack{"MainPanel"});
  EXPECT_TRUE(PlayerStats::GetChestData(2).TimerOn());

  // The ready chest opens without the question and without gems.
  const int opened = PlayerStats::ChestsOpeneed();
  Tap(0);
  EXPECT_EQ(PanelStack(), Stack{"OpenChestPanel"});
  EXPECT_EQ(PlayerStats::ChestsOpeneed(), opened + 1);
  EXPECT_EQ(PlayerStats::GetChestData(0).ChestType(), CHEST_EMPTY);
  const int paid = gm->lastChestReward == GEMS_1 ? 1 : gm->lastChestReward == GEMS_10 ? 10 : 0;
  EXPECT_EQ(Gems(), 4 + paid) << "no gems are spent on a ready chest";
}

TEST_F(ChestScreensTest, AnAnswerWithoutAChestToOpenGivesNothing) {
  const int opened = PlayerStats::ChestsOpeneed();
  SetGems(10);
  gm->OpenAskGemsToOpenChestPanel(1);  // slot 1 holds no chest
  gm->UseGemToOpenChest();
  EXPECT_EQ(PanelStack(), Stack{"MainPanel"});
  EXPECT_EQ(PlayerStats::ChestsOpeneed(), opened);
  EXPECT_EQ(Gems(), 10);
}

class ChestRevealTest : public ChestScreensTest {
 protected:
  OpenChestPanel& Reveal() const { return *gm->openChestPanel; }
  void Open(CHEST_REWARD reward, int shuriken) {
    gm->HideAllPanels();
    gm->PushUIPanel(gm->openChestPanel);
    Reveal().SetChestType(CHEST_LEVEL_2);
    Reveal().SetChestReward(reward, shuriken);
  }
};

TEST_F(ChestRevealTest, TheRewardShowsAfterOneRealSecondWithItsPictureAndNumber) {
  struct Case {
    CHEST_REWARD reward;
    const char* picture;
    const char* number;
  };
  const Case cases[] = {{SHURIKEN_1, "shuriken", "1"}, {GEMS_1, "gems", "1"},      {GEMS_10, "gems", "10"},
                        {COINS_50, "gold", "50"},      {COINS_500, "gold", "500"}, {COINS_10, "gold", "10"}};
  for (const Case& c : cases) {
    Open(c.reward, c.reward == SHURIKEN_1 ? 3 : -1);
    // The menus run frozen: the reveal counts real time.
    ASSERT_EQ(engine::Time::timeScale, 0.0f);
    for (int i = 0; i < 59; ++i) Frame();
    EXPECT_FALSE(Reveal().revealed()) << c.number;
    EXPECT_EQ(Reveal().pictureShown(), "");
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_TRUE(Reveal().revealed()) << c.number;
    EXPECT_EQ(Reveal().pictureShown(), c.picture) << c.reward;
    EXPECT_EQ(Reveal().numberShown(), c.number) << c.reward;
    EXPECT_EQ(Reveal().shurikenNameShown(), c.reward == SHURIKEN_1 ? "Lotus" : "") << c.reward;
  }
}

TEST_F(ChestRevealTest, TheMusicIsMutedForTheRevealAndPutBackAsItWas) {
  ASSERT_NE(MusicManager::instance, nullptr);
  for (const bool mutedBefore : {false, true}) {
    MusicManager::MuteMusic(mutedBefore);
    Open(COINS_50, -1);
    EXPECT_TRUE(MusicManager::IsMusicMuted());
    EXPECT_EQ(engine::Preferences::GetInt(MusicManager::MUSIC_KEY, -1), mutedBefore ? 1 : 0)
        << "the player's music switch is not changed by the reveal";
    for (int i = 0; i < 70; ++i) Frame();
    Reveal().CollectButtonPressed();
    EXPECT_EQ(PanelStack(), Stack{"MainPanel"});
    EXPECT_EQ(MusicManager::IsMusicMuted(), mutedBefore);
  }
}

TEST_F(ChestRevealTest, TheBackKeyLeavesAtOnceAndANewShurikenLeadsToTheUpgradeScreen) {
  Open(COINS_500, -1);
  for (int i = 0; i < 10; ++i) Frame();
  Back();
  EXPECT_EQ(PanelStack(), Stack{"MainPanel"}) << "the back key works while the chest still opens";

  Open(SHURIKEN_1, 2);
  for (int i = 0; i < 70; ++i) Frame();
  Reveal().CollectButtonPressed();
  EXPECT_EQ(PanelStack(), Stack{"UpgradePanel"});
}

}  // namespace
