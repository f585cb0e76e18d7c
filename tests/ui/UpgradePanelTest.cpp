// The upgrade screen in the real scene: rows drawn from the player's levels and gold, buying
// with its animation, sound and analytics, the leave controls, and the shuriken list entered
// from the menu and after a chest.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Localization.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/ShurikenManager.h"
#include "progress/PlayerStats.h"
#include "services/AnalyticsService.h"
#include "services/SoundEffects.h"
#include "support/SceneFixture.h"
#include "ui/InfoPanel.h"
#include "ui/LoadShurikenButtons.h"
#include "ui/PowerUpInfoPanel.h"
#include "ui/ShurikenButton.h"
#include "ui/UpgradeAnimation.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePanel.h"

namespace {

// Keeps each event as a single string, its name and its "type" parameter joined by a colon, so
// that a test can compare the whole purchase history with one vector.
class RecordingAnalytics : public AnalyticsService {
 public:
  void CustomEvent(std::string_view name, const AnalyticsParameters& parameters) override {
    // Stays empty if there is no "type" parameter or it does not hold a string; the event is still
    // recorded, with nothing after the colon.
    std::string type;
    for (const auto& [key, value] : parameters)
      if (key == "type" && std::holds_alternative<std::string>(value)) type = std::get<std::string>(value);
    events.push_back(std::string(name) + ":" + type);
  }
  std::vector<std::string> events;
};

// Loads the scene for each test and puts the recorder in place of the current analytics service,
// so purchases made through the panel end up in analytics.events.
class UpgradePanelTest : public testsupport::SceneFixture {
 protected:
  void SetUp() override {
    LoadScene();
    DataStorage::SetTutorialPlayed();
    panel = gm->upgradePanel;
    // A fatal failure here ends SetUp and makes the framework skip the test body, so tests can use
    // panel without checking it.
    ASSERT_NE(panel, nullptr);
    AnalyticsService::SetCurrent(&analytics);
  }
  void TearDown() override {
    // The recorder is a member of this fixture and dies with it, so the service must let go of its
    // address first.
    AnalyticsService::SetCurrent(nullptr);
    SceneFixture::TearDown();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  /// Sets the gold to exactly `gold`.
  static void SetGold(int gold) { PlayerStats::PlayerGoldIncrement(gold - PlayerStats::PlayerGold()); }
  // Counts the bars that currently show the full sprite, each comparison adding 0 or 1. This can
  // be lower than currentLevel: right after a purchase the newest bar is still drawn empty under
  // the animation.
  static int FullBars(const UpgradeButton& row) {
    int n = 0;
    for (const engine::Image* bar : row.levelImages) n += bar->sprite() == engine::Sprites::Get(row.fullLevel);
    return n;
  }
  // Gives the one-shot count only while the latest one-shot is the upgrade sound, and 0 if another
  // sound came last or there is no instance or source. Tests compare the value before and after a
  // purchase instead of relying on an absolute number.
  int UpgradeSounds() const {
    const engine::AudioSource* source = SoundEffects::_instance ? SoundEffects::_instance->audioSource : nullptr;
    return source && source->lastOneShot() == SoundEffects::soundList.upgradeSFX ? source->oneShotCount() : 0;
  }
  // Returns null when no button carries the id. OffCentre dereferences the result directly, so a
  // test must establish that the button exists before measuring it.
  ShurikenButton* ListButton(int id) const {
    for (ShurikenButton* b : panel->buttonLoader->buttonList)
      if (b->m_shurikenData.id == id) return b;
    return nullptr;
  }
  /// The horizontal distance of a shuriken button's centre from the middle of the list's viewport.
  float OffCentre(int id) const {
    const engine::Rect view = panel->buttonLoader->parentRectTransform->screenRect();
    const engine::Rect own = ListButton(id)->GetComponent<engine::RectTransform>()->screenRect();
    return std::fabs((view.x + view.w * 0.5f) - (own.x + own.w * 0.5f));
  }
  /// Whether every button of the list lies wholly in its viewport.
  bool AllInView() const {
    // Only the horizontal extent is compared, and an empty list counts as being in view.
    const engine::Rect view = panel->buttonLoader->parentRectTransform->screenRect();
    for (const ShurikenButton* b : panel->buttonLoader->buttonList) {
      const engine::Rect own = b->GetComponent<engine::RectTransform>()->screenRect();
      // Each edge may overshoot by up to one unit: with a view from 0 to 400, a button starting at
      // -0.5 passes and one starting at -2 fails.
      if (own.x < view.x - 1.0f || own.x + own.w > view.x + view.w + 1.0f) return false;
    }
    return true;
  }

  UpgradePanel* panel = nullptr;
  RecordingAnalytics analytics;
};

TEST_F(UpgradePanelTest, ARowShowsItsBarsAndThePriceColourFollowsTheGoldWhileShown) {
  // The two level-ups below spend 90 and then 900, which leaves level 2 and no gold.
  SetGold(90 + 900);  // health levels cost 90, 900, 1800, 3200
  ASSERT_TRUE(PlayerStats::PlayerHealthLevelUp());
  ASSERT_TRUE(PlayerStats::PlayerHealthLevelUp());
  // One short of the third price, 1800, so that a single coin later is enough to flip the row to
  // affordable.
  SetGold(1799);
  gm->MainMenuToUpgrade();
  Frame();
  const UpgradeButton& health = *panel->healthButton;
  EXPECT_EQ(health.currentLevel, 2);
  EXPECT_EQ(FullBars(health), 2);
  EXPECT_EQ(health.levelImages.size(), 4u);
  EXPECT_EQ(health.priceText->text(), "1800");
  EXPECT_EQ(health.priceText->color(), health.notAffordPriceColor);
  EXPECT_FALSE(health.buyButton->interactable());
  EXPECT_EQ(health.descText->text(), engine::Localization::Get("UPGRADE_HEALTH_LEVEL"));

  PlayerStats::PlayerGoldIncrement(1);  // redrawn by the gold notification, no frame needed
  EXPECT_EQ(health.priceText->color(), health.affordPriceColor);
  EXPECT_TRUE(health.buyButton->interactable());

  // Once closed, the screen no longer follows the gold.
  gm->UpgradeToMain();
  // Back to 1799, which an open row would draw as not affordable; the unchanged colour shows that
  // the closed screen ignored the notification.
  PlayerStats::PlayerGoldIncrement(-1);
  EXPECT_EQ(health.priceText->color(), health.affordPriceColor);
}

TEST_F(UpgradePanelTest, BuyingTakesTheGoldAndBlinksTheNewBarWhileShortOrAtMaximumNothingHappens) {
  SetGold(100);
  gm->MainMenuToUpgrade();
  Frame();
  const int soundsBefore = UpgradeSounds();
  UpgradeButton& slide = *panel->slideButton;
  UpgradeAnimation& anim = *panel->upgradeAnimation;
  EXPECT_FALSE(anim.gameObject().activeSelf());

  panel->IncrementSlideLevel();  // 15 of 100
  EXPECT_EQ(PlayerStats::PlayerGold(), 85);
  EXPECT_EQ(PlayerStats::PlayerSlideLevel(), 1);
  EXPECT_EQ(slide.currentLevel, 1);
  EXPECT_EQ(slide.priceText->text(), "160");
  // The new bar is empty under the playing animation, which sits on it.
  EXPECT_EQ(FullBars(slide), 0);
  EXPECT_TRUE(anim.gameObject().activeSelf());
  EXPECT_TRUE(anim.isPlaying);
  // Level 1 fills the bar at index 0. Centres are compared instead of whole rectangles, so the
  // animation may differ in size from the bar it covers.
  const engine::Rect bar = slide.levelImages[0]->GetComponent<engine::RectTransform>()->screenRect();
  const engine::Rect over = anim.GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_NEAR(over.x + over.w / 2, bar.x + bar.w / 2, 0.5f);
  EXPECT_NEAR(over.y + over.h / 2, bar.y + bar.h / 2, 0.5f);
  EXPECT_EQ(UpgradeSounds(), soundsBefore + 1);
  EXPECT_EQ(analytics.events, std::vector<std::string>{"PlayerUpgrade:Slide"});

  // Six frames at 15 a second last 0.4 s. The bar turns full only once the animation has ended and
  // hidden itself.
  Frames(30);  // six frames at 15 a second: done within half a second
  EXPECT_FALSE(anim.isPlaying);
  EXPECT_FALSE(anim.gameObject().activeSelf());
  EXPECT_EQ(FullBars(slide), 1);

  // Short of gold (85 against 160): no gold, level, sound, animation or event.
  panel->IncrementSlideLevel();
  EXPECT_EQ(PlayerStats::PlayerGold(), 85);
  EXPECT_EQ(PlayerStats::PlayerSlideLevel(), 1);
  EXPECT_FALSE(anim.gameObject().activeSelf());
  EXPECT_EQ(UpgradeSounds(), soundsBefore + 1);
  EXPECT_EQ(analytics.events.size(), 1u);
}

TEST_F(UpgradePanelTest, AtTheMaximumThePriceIsGoneAndBuyingDoesNothing) {
  // The four prices add up to 5990, so buying every level leaves exactly 50.
  SetGold(90 + 900 + 1800 + 3200 + 50);
  gm->MainMenuToUpgrade();
  Frame();
  // No frame runs between these purchases, so each one after the first is made before the previous
  // animation has had time to advance.
  for (int i = 0; i < 4; ++i) panel->IncrementHealthLevel();
  const UpgradeButton& health = *panel->healthButton;
  EXPECT_EQ(PlayerStats::PlayerHealthLevel(), 4);
  EXPECT_EQ(PlayerStats::PlayerGold(), 50);
  EXPECT_FALSE(health.priceBox->activeSelf());
  EXPECT_FALSE(health.priceText->gameObject().activeSelf());
  EXPECT_TRUE(health.maxLabel->activeSelf());
  // Taken after the four successful purchases, so the comparison below measures the fifth call
  // alone.
  const size_t events = analytics.events.size();
  panel->IncrementHealthLevel();
  EXPECT_EQ(PlayerStats::PlayerGold(), 50);
  EXPECT_EQ(analytics.events.size(), events);
  // Lets the last animation run out, since the newest bar does not count as full before that.
  Frames(40);
  EXPECT_EQ(FullBars(health), 4);
}

TEST_F(UpgradePanelTest, TheLeaveControlsAndTheBackKeyDependOnWhereTheScreenWasEntered) {
  gm->MainMenuToUpgrade();
  EXPECT_TRUE(panel->exitButton->activeSelf());
  EXPECT_FALSE(panel->nextButton->activeSelf());
  EXPECT_TRUE(gm->infoPanel->gameObject().activeSelf());
  // Entered again without leaving first, so this call has to swap both controls itself, not merely
  // set them up on a closed screen.
  gm->ChestOpenToUpgrade(-1);
  EXPECT_FALSE(panel->exitButton->activeSelf());
  EXPECT_TRUE(panel->nextButton->activeSelf());
  Back();
  // Two entries were made, yet one press leads back to the main panel with no upgrade entry left
  // beneath or above it.
  EXPECT_EQ(PanelStack(), std::vector<std::string>{"MainPanel"});
}

TEST_F(UpgradePanelTest, AHelpControlOpensTheInformationWithTheUpgradesTexts) {
  gm->MainMenuToUpgrade();
  panel->ShowMagnetHelp();
  // The help opens on top of the upgrade screen, which keeps its place in the stack.
  EXPECT_EQ(PanelStack(), (std::vector<std::string>{"UpgradePanel", "PowerUpInfoPanel"}));
  const engine::Transform& info = gm->powerUpInfoPanel->transform();
  // The texts are looked up by their path in the scene hierarchy, so renaming or moving these
  // nodes breaks the test.
  EXPECT_EQ(info.Find("Frame/Header/Title")->gameObject().GetComponent<engine::Text>()->text(),
            engine::Localization::Get("UPGRADE_MAGNET_LEVEL"));
  EXPECT_EQ(info.Find("Frame/Message")->gameObject().GetComponent<engine::Text>()->text(),
            engine::Localization::Get("UPGRADE_MAGNET_HELP"));
}

TEST_F(UpgradePanelTest, AShurikenFromAChestIsCentredAndNewAndTheMenuEntryShowsTheWholeList) {
  ShurikenManager::UnlockNewShuriken(4);
  gm->ChestOpenToUpgrade(4);
  Frames(2);
  // Guards the dereferences that follow, including the one inside OffCentre.
  ASSERT_NE(ListButton(4), nullptr);
  EXPECT_TRUE(ListButton(4)->isNew());
  EXPECT_LT(OffCentre(4), 1.0f);
  for (ShurikenButton* b : panel->buttonLoader->buttonList) {
    // The mark must belong to the chest's shuriken alone, so every other button is checked and its
    // id is printed on failure.
    if (b != ListButton(4)) {
      EXPECT_FALSE(b->isNew()) << b->m_shurikenData.id;
    }
  }
  EXPECT_FALSE(ListButton(4)->locked());

  // Leaving and coming back through the menu must drop both the centring and the new mark that the
  // chest entry produced.
  gm->UpgradeToMain();
  gm->MainMenuToUpgrade();
  Frames(2);
  const int current = ShurikenManager::GetShuriken().id;
  // The first design in use: centring it would push half the list off the right edge, and the
  // whole list fits, so all of it is shown.
  EXPECT_TRUE(AllInView());
  EXPECT_FALSE(ListButton(4)->isNew());
  EXPECT_TRUE(ListButton(current)->selected());
}

TEST_F(UpgradePanelTest, ALockedShurikenCannotBePickedAndAnOwnedOneIsInUseAtOnce) {
  // Only 2 is unlocked here, which makes it the owned case, while 5 remains locked.
  ShurikenManager::UnlockNewShuriken(2);
  gm->MainMenuToUpgrade();
  Frame();
  ShurikenButton* locked = ListButton(5);
  ShurikenButton* owned = ListButton(2);
  ASSERT_TRUE(locked && owned);
  EXPECT_TRUE(locked->locked());
  EXPECT_EQ(locked->shurikenImage->color(), engine::Color::Black());
  // The click on a locked button must leave the design in use at 0, where it started.
  locked->button->Click();
  EXPECT_EQ(ShurikenManager::GetShuriken().id, 0);
  EXPECT_FALSE(locked->selected());

  owned->button->Click();
  EXPECT_EQ(ShurikenManager::GetShuriken().id, 2);
  // The choice is visible both through the manager and in the player's stats, and the two must
  // agree straight after the click, with no frame in between.
  EXPECT_EQ(PlayerStats::CurrentShuriken(), 2);
  EXPECT_TRUE(owned->selected());
  // Selection moves instead of adding up: the previously used design loses its mark as the new one
  // gains it.
  EXPECT_FALSE(ListButton(0)->selected());
  EXPECT_EQ(owned->shurikenImage->color(), engine::Color::White());
}

}  // namespace
