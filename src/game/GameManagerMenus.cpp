/*
 * Moves the player between the menu screens by pushing panels onto the shared panel stack and
 * popping them off again. A route to a new place calls HideAllPanels first, while a dialog such as
 * the settings or the store goes on top and leaves what is below. The information panel is
 * switched on and off beside the stack. The leaderboard and achievement routes leave the panels
 * alone and ask the games service for its screens, or for a sign-in.
 */
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/GameManager.h"
#include "progress/GameData.h"
#include "progress/PlayerStats.h"
#include "services/SocialManager.h"
#include "ui/AskToRatePanel.h"
#include "ui/InfoPanel.h"
#include "ui/NoChestMessagePanel.h"
#include "ui/PowerUpInfoPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/StorePanel.h"
#include "ui/UpgradePanel.h"

// The menus' routing: upgrades, settings, information, store, chests, rating and the games
// service's screens.

namespace {
// The game's page in the application store.
constexpr const char* kStorePageUrl = "https://play.google.com/store/apps/details?id=com.tobikage.game";
}  // namespace

// ---- upgrades, settings, information ----

void GameManager::MainMenuToUpgrade() {
  HideAllPanels();
  ActivateUpgradePanel(false, -1);
}

// Does not clear the stack itself: its callers, here and in InGameToUpdate, call HideAllPanels
// first. A shurikenID of -1 means that no particular shuriken is passed on, the same value
// GiveReward returns when it gives none.
void GameManager::ActivateUpgradePanel(bool fromGame, int shurikenID) {
  PushUIPanel(upgradePanel);
  if (upgradePanel) upgradePanel->EnterFromGame(fromGame, shurikenID);
  ActivatePanelObject(infoPanel, true);
  if (infoPanel) infoPanel->SetInfo();
}

void GameManager::ChestOpenToUpgrade(int shurikenID) {
  HideAllPanels();
  ActivateUpgradePanel(true, shurikenID);
}

void GameManager::UpgradeToMain() {
  HideAllPanels();
  ShowMainMenu();
}

void GameManager::MainMenuToSettings() { PushUIPanel(settingsPanel); }
void GameManager::CloseSettingPanel() { PopUIPanel(settingsPanel); }

void GameManager::ShowPowerUpInfo(const std::string& title, const std::string& message) {
  PushUIPanel(powerUpInfoPanel);
  if (powerUpInfoPanel) powerUpInfoPanel->SetInfoText(title, message);
}

void GameManager::HidePowerUpInfo() { PopUIPanel(powerUpInfoPanel); }

// ---- store and chest screens ----

void GameManager::ShowStoreButtonToGems(bool hideInfoOnExit) {
  // The flag and the tab are set before ActivateStorePanel, which may return early. With the store
  // already on top, a press on gems still changes the tab.
  if (storePanel) {
    storePanel->hideInfoOnExit = hideInfoOnExit;
    storePanel->ShowGems();
  }
  ActivateStorePanel();
}

void GameManager::ShowStoreButtonToCoins(bool hideInfoOnExit) {
  if (storePanel) {
    storePanel->hideInfoOnExit = hideInfoOnExit;
    storePanel->ShowCoins();
  }
  ActivateStorePanel();
}

void GameManager::ActivateStorePanel() {
  // Keeps the store from being pushed a second time when the player changes between gems and coins
  // inside it.
  if (storePanel && TopUIPanel() == storePanel) return;
  PushUIPanel(storePanel);
  ActivatePanelObject(infoPanel, true);
  if (infoPanel) infoPanel->SetInfo();
}

void GameManager::HideStoreButton() {
  // The flag comes from the last ShowStoreButton call. False leaves the information panel up for
  // the screen below.
  if (storePanel && storePanel->hideInfoOnExit) ActivatePanelObject(infoPanel, false);
  PopUIPanel(storePanel);
}

void GameManager::OpenNoChestMessagePanel(MissionButton* missionButton) {
  PushUIPanel(noChestMessagePanel);
  if (noChestMessagePanel) noChestMessagePanel->missionButton = missionButton;
}

void GameManager::CloseNoChestDeclineMessagePanel() { PopUIPanel(noChestMessagePanel); }

void GameManager::CloseNoChestAcceptMessagePanel() {
  if (noChestMessagePanel) noChestMessagePanel->AcceptNoChest();
  PopUIPanel(noChestMessagePanel);
}

void GameManager::OpenChestPanelToMainButton() {
  HideAllPanels();
  ActivateMainPanel();
}

// ---- rating, games service, quitting ----

void GameManager::ShowFreeGiftBeforeRatePanel() {
  // The gems are paid when the panel appears, whatever the player answers, so each call pays
  // again.
  PlayerStats::PlayerGemsIncrement(GameData::ASK_FOR_REVIEW_FREE_GEMS);
  PushUIPanel(freeGiftBeforeRatePanel);
}

void GameManager::ShowAskForRatingPanel() {
  PopUIPanel(freeGiftBeforeRatePanel);
  PushUIPanel(askToRatePanel);
}

void GameManager::ShowAskForFeedbackPanel() {
  PopUIPanel(freeGiftBeforeRatePanel);
  PushUIPanel(leaveFeedbackPanel);
}

void GameManager::HideAllAskForRatingPanels() {
  // The question can be closed at any of its steps, so PopUIPanel is also called for panels that
  // are not open.
  PopUIPanel(freeGiftBeforeRatePanel);
  PopUIPanel(askToRatePanel);
  PopUIPanel(leaveFeedbackPanel);
}

// Both answers only close the panels; the store page opens through the separate OpenReviewPage.
void GameManager::GiveFeedback() { HideAllAskForRatingPanels(); }
void GameManager::RateGame() { HideAllAskForRatingPanels(); }

void GameManager::OpenReviewPage() { engine::Platform::OpenURL(kStorePageUrl); }
void GameManager::ShowLeaderboard() {
  if (SocialManager::IsSignedIn()) {
    SocialManager::ShowLeaderboard(GameData::LEADERBOARD_ID);
  } else {
    // Not shown now and not later either: the player asks again once signed in.
    engine::Log::Info("USER NOT LOGGED IN!!!!!!!");
    SocialManager::SignIn();
  }
}

void GameManager::ShowAchievements() {
  if (SocialManager::IsSignedIn()) {
    SocialManager::ShowAchievements();
  } else {
    engine::Log::Info("USER NOT LOGGED IN!!!!!!!");
    SocialManager::SignIn();
  }
}

void GameManager::SocialSignOut() { SocialManager::SignOut(); }
