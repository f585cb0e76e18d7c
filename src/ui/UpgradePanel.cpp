/*
 * Runs the upgrade purchases and keeps the five rows in step with PlayerStats. A table ties each
 * row index to its PlayerStats functions, event and text keys; buying, help and redrawing all go
 * through those indices. While the panel is enabled it listens for coin and gem changes and
 * redraws every row on each one. Messages arrive by name in OnMessage and are passed to the same
 * public methods that other code can call directly.
 */
#include "ui/UpgradePanel.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "player/ShurikenManager.h"
#include "progress/GameData.h"
#include "progress/PlayerStats.h"
#include "services/AnalyticsManager.h"
#include "services/SoundEffects.h"
#include "services/ZADidoruDoroDaridu.h"
#include "ui/LoadShurikenButtons.h"
#include "ui/ScreenFlow.h"
#include "ui/TweenVisible.h"
#include "ui/UpgradeAnimation.h"
#include "ui/UpgradeButton.h"

namespace {
/// One upgrade's operations of PlayerStats, its games-service event and its names.
struct Upgrade {
  // The table holds functions rather than values, so each redraw and purchase reads the current
  // level and price.
  int (*level)();
  int (*maxLevel)();
  int (*price)();
  bool (*isMax)();
  // Returns false when no level was bought; Buy then stops without any feedback.
  bool (*levelUp)();
  const char* event;
  const char* analyticsWord;
  // Localization keys, not finished text: ShowHelp looks them up each time a help box is opened.
  const char* titleKey;
  const char* helpKey;
};

// In the order of UpgradePanel's row indices: shuriken, slide, health, seeker, magnet.
const Upgrade kUpgrades[5] = {
    {PlayerStats::PlayerShurikenLevel, PlayerStats::PlayerShurikenMaxLevel, PlayerStats::PlayerShurikenPrice,
     PlayerStats::IsPlayerShurikenMaxLevel, PlayerStats::PlayerShurikenLevelUp, GameData::EVENT_UPGRADE_SHURIKEN,
     "Shuriken", "UPGRADE_SHURIKEN_LEVEL", "UPGRADE_SHURIKEN_HELP"},
    {PlayerStats::PlayerSlideLevel, PlayerStats::PlayerSlideMaxLevel, PlayerStats::PlayerSlidePrice,
     PlayerStats::IsPlayerSlideMaxLevel, PlayerStats::PlayerSlideLevelUp, GameData::EVENT_UPGRADE_SLIDE, "Slide",
     "UPGRADE_SLIDE_LEVEL", "UPGRADE_SLIDE_HELP"},
    {PlayerStats::PlayerHealthLevel, PlayerStats::PlayerHealthMaxLevel, PlayerStats::PlayerHealthPrice,
     PlayerStats::IsPlayerHealthMaxLevel, PlayerStats::PlayerHealthLevelUp, GameData::EVENT_UPGRADE_HEALTH, "Health",
     "UPGRADE_HEALTH_LEVEL", "UPGRADE_HEALTH_HELP"},
    {PlayerStats::PickupSeekerLevel, PlayerStats::PickupSeekerMaxLevel, PlayerStats::PickupSeekerPrice,
     PlayerStats::IsPickupSeekerMaxLevel, PlayerStats::PickupSeekerLevelUp, GameData::EVENT_UPGRADE_SEEKER, "Seeker",
     "UPGRADE_SEEKER_LEVEL", "UPGRADE_SEEKER_HELP"},
    {PlayerStats::PickupMagnetLevel, PlayerStats::PickupMagnetMaxLevel, PlayerStats::PickupMagnetPrice,
     PlayerStats::IsPickupMagnetMaxLevel, PlayerStats::PickupMagnetLevelUp, GameData::EVENT_UPGRADE_MAGNET, "Magnet",
     "UPGRADE_MAGNET_LEVEL", "UPGRADE_MAGNET_HELP"},
};

// Redraw order: shuriken, slide, health, magnet, seeker.
constexpr int kRedrawOrder[5] = {0, 1, 2, 4, 3};
}  // namespace

// The cases must keep the order of kUpgrades, since callers use one index for both. An index
// outside 0 to 4 gives null, and so can a row that is not set, so callers test the result.
UpgradeButton* UpgradePanel::Row(int upgrade) const {
  switch (upgrade) {
    case 0:
      return shurikenButton;
    case 1:
      return slideButton;
    case 2:
      return healthButton;
    case 3:
      return pickupSeekerButton;
    case 4:
      return pickupMagnetButton;
    default:
      return nullptr;
  }
}

void UpgradePanel::OnEnable() {
  // Closing the screen in the middle of a run would leave the animation's object active, as it is
  // otherwise switched off at the end of the run.
  if (upgradeAnimation) upgradeAnimation->gameObject().SetActive(false);
  // The rows' entrance plays each time the screen opens: started from here, from the hidden
  // state, whatever state the last closing left the rows in.
  for (int i = 0; i < 5; ++i)
    if (UpgradeButton* row = Row(i))
      if (auto* tv = row->GetComponent<TweenVisible>(); tv && tv->awoken()) {
        tv->SetVisible(false);
        tv->Show();
      }
  // Without player data there is nothing to draw or to listen to; the entrance above has been
  // started all the same.
  if (!PlayerStats::initialized()) return;
  UpdateAllButtons();
  // Removes an earlier subscription first. Otherwise a second enable would overwrite the handle,
  // and the first callback could no longer be removed.
  Unsubscribe();
  // The callback captures this panel, so it must be removed before the panel goes away; OnDisable
  // and OnDestroy both see to that.
  m_coinGemHandle = PlayerStats::OnCoinGemChanged.Add([this] { UpdateAllButtons(); });
}

void UpgradePanel::OnDisable() { Unsubscribe(); }
void UpgradePanel::OnDestroy() { Unsubscribe(); }

// A handle of 0 means not subscribed. Resetting it makes repeated calls harmless, such as
// OnDestroy following OnDisable.
void UpgradePanel::Unsubscribe() {
  if (m_coinGemHandle) PlayerStats::OnCoinGemChanged.Remove(m_coinGemHandle);
  m_coinGemHandle = 0;
}

void UpgradePanel::UpdateAllButtons() {
  for (int i : kRedrawOrder)
    if (UpgradeButton* row = Row(i))
      row->UpdateText(kUpgrades[i].level(), kUpgrades[i].maxLevel(), kUpgrades[i].price());
}

void UpgradePanel::EnterFromGame(bool fromGame, int shurikenID) {
  const bool isNew = shurikenID != -1;
  // With -1 the design in use is centred; an id of 7 centres design 7 and passes isNew as true.
  const int centre = isNew ? shurikenID : ShurikenManager::GetShuriken().id;
  if (buttonLoader) {
    // The list is brought up to date before centring, so that a design just gained can be found in
    // it.
    buttonLoader->UpdateShurikenList();
    buttonLoader->CenterOnShuriken(centre, isNew);
  }
  if (exitButton) exitButton->SetActive(!fromGame);
  if (nextButton) nextButton->SetActive(fromGame);
}

// The index must be 0 to 4, as it goes into the table unchecked. The level is raised first;
// redraw, blink, sound and the two event reports follow a successful purchase.
void UpgradePanel::Buy(int upgrade) {
  const Upgrade& u = kUpgrades[upgrade];
  // The maximum is tested first, so levelUp is not called on a finished upgrade.
  if (u.isMax() || !u.levelUp()) return;
  // Must come before the blink, because it stores the new level in the row. Going from level 2 to
  // 3 sets currentLevel to 3, and BlinkNewBar then picks bar 2. It also fills a bar whose blink
  // was still running, since the new run discards that bar's callback.
  UpdateAllButtons();
  if (UpgradeButton* row = Row(upgrade)) row->BlinkNewBar(upgradeAnimation);
  SoundEffects::PlaySoundFX(SoundEffects::soundList.upgradeSFX);
  ZADidoruDoroDaridu::SubmitEvent(u.event, 1);
  AnalyticsManager::UpgradeEvent(u.analyticsWord);
}

// The numbers here and in the help methods below are positions in kUpgrades; reordering the table
// means changing them too, along with Row and kRedrawOrder.
void UpgradePanel::IncrementShurikenLevel() { Buy(0); }
void UpgradePanel::IncrementSlideLevel() { Buy(1); }
void UpgradePanel::IncrementHealthLevel() { Buy(2); }
void UpgradePanel::IncrementSeekerPickup() { Buy(3); }
void UpgradePanel::IncrementMagnetPickup() { Buy(4); }

// Does nothing when no ScreenFlow is installed.
void UpgradePanel::ShowHelp(const char* titleKey, const char* helpKey) {
  if (ScreenFlow::Installed())
    ScreenFlow::Current().ShowPowerUpInfo(engine::Localization::Get(titleKey), engine::Localization::Get(helpKey));
}

void UpgradePanel::ShowShurikenHelp() { ShowHelp(kUpgrades[0].titleKey, kUpgrades[0].helpKey); }
void UpgradePanel::ShowSlideHelp() { ShowHelp(kUpgrades[1].titleKey, kUpgrades[1].helpKey); }
void UpgradePanel::ShowHealthHelp() { ShowHelp(kUpgrades[2].titleKey, kUpgrades[2].helpKey); }
void UpgradePanel::ShowSeekerHelp() { ShowHelp(kUpgrades[3].titleKey, kUpgrades[3].helpKey); }
void UpgradePanel::ShowMagnetHelp() { ShowHelp(kUpgrades[4].titleKey, kUpgrades[4].helpKey); }

bool UpgradePanel::BackButtonPressed() {
  ScreenFlow::Current().UpgradeToMain();
  return true;
}

// Names are compared exactly, and an unknown one is ignored. "Exit" and "Next" both take the back
// button's path.
void UpgradePanel::OnMessage(std::string_view m) {
  if (m == "IncrementShurikenLevel")
    IncrementShurikenLevel();
  else if (m == "IncrementSlideLevel")
    IncrementSlideLevel();
  else if (m == "IncrementHealthLevel")
    IncrementHealthLevel();
  else if (m == "IncrementSeekerPickup")
    IncrementSeekerPickup();
  else if (m == "IncrementMagnetPickup")
    IncrementMagnetPickup();
  else if (m == "ShowShurikenHelp")
    ShowShurikenHelp();
  else if (m == "ShowSlideHelp")
    ShowSlideHelp();
  else if (m == "ShowHealthHelp")
    ShowHealthHelp();
  else if (m == "ShowSeekerHelp")
    ShowSeekerHelp();
  else if (m == "ShowMagnetHelp")
    ShowMagnetHelp();
  else if (m == "Exit" || m == "Next")
    BackButtonPressed();
}
