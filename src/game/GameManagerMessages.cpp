/*
 * Turns a text message into a single GameManager call. The texts are compared one after another,
 * and each equals the name of the method it starts. Messages carry no arguments, so the two store
 * routes get a fixed false here, and methods that need a value, such as OpenChestButton, are not
 * reachable this way.
 */
#include "game/GameManager.h"

// The operations that the scene data's controls call by name. This table is the only code that
// knows every route: GameManager.cpp (start-up, the panel stack, the intro and the main menu)
// calls none of the route files (GameManagerRun, GameManagerMenus, GameManagerChests), which
// build on it.

void GameManager::OnMessage(std::string_view m) {
  // Only the installed manager acts. A second GameManager object getting the same message would
  // otherwise repeat it, and UseGemToOpenChest, for example, could charge twice.
  if (instance != this) return;
  // The match is exact, including case, and an unknown text is dropped without a log entry. A text
  // changed here must therefore change in the scene data as well.
  if (m == "PlayButton")
    PlayButton();
  else if (m == "MainMenuToUpgrade")
    MainMenuToUpgrade();
  else if (m == "MainMenuToSettings")
    MainMenuToSettings();
  else if (m == "InGameQuit")
    InGameQuit();
  else if (m == "StartPause")
    StartPause();
  else if (m == "PauseButton")
    PauseButton();
  else if (m == "ResumeButton")
    ResumeButton();
  else if (m == "InGameShowSettings")
    InGameShowSettings();
  else if (m == "InGameToUpdate")
    InGameToUpdate();
  else if (m == "WinPanelToLevelUp")
    WinPanelToLevelUp();
  else if (m == "UpgradeToMain")
    UpgradeToMain();
  else if (m == "CloseSettingPanel")
    CloseSettingPanel();
  else if (m == "FirstGameControlSelected")
    FirstGameControlSelected();
  else if (m == "HidePowerUpInfo")
    HidePowerUpInfo();
  else if (m == "ShowStoreButtonToGems")
    ShowStoreButtonToGems(false);
  else if (m == "ShowStoreButtonToCoins")
    ShowStoreButtonToCoins(false);
  else if (m == "HideStoreButton")
    HideStoreButton();
  else if (m == "CloseNoChestDeclineMessagePanel")
    CloseNoChestDeclineMessagePanel();
  else if (m == "CloseNoChestAcceptMessagePanel")
    CloseNoChestAcceptMessagePanel();
  else if (m == "OpenChestPanelToMainButton")
    OpenChestPanelToMainButton();
  else if (m == "ShowAskForRatingPanel")
    ShowAskForRatingPanel();
  else if (m == "ShowAskForFeedbackPanel")
    ShowAskForFeedbackPanel();
  else if (m == "HideAllAskForRatingPanels")
    HideAllAskForRatingPanels();
  else if (m == "GiveFeedback")
    GiveFeedback();
  else if (m == "RateGame")
    RateGame();
  else if (m == "OpenReviewPage")
    OpenReviewPage();
  else if (m == "ShowLeaderboard")
    ShowLeaderboard();
  else if (m == "ShowAchievements")
    ShowAchievements();
  else if (m == "SocialSignOut")
    SocialSignOut();
  else if (m == "ShowQuitPopup")
    ShowQuitPopup();
  else if (m == "CloseAskToQuit")
    CloseAskToQuit();
  else if (m == "QuitGame")
    QuitGame();
  else if (m == "BackToIntroPanel")
    BackToIntroPanel();
  else if (m == "UseGemToOpenChest")
    UseGemToOpenChest();
  else if (m == "CloseAskGemsToOpenChestPanel")
    CloseAskGemsToOpenChestPanel();
}
