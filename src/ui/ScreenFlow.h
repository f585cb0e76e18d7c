// What the screens ask of the game's flow: close a panel, go to another screen, read the scene's
// catalogues. The flow itself (GameManager, game/) lives above the screens and installs itself
// here at its creation; without it a flow that does nothing answers, so a screen on its own (a
// test, the section editor) changes nothing beyond itself.
#pragma once

#include <string>

class UIPanel;
class MissionButton;
class GameOverOverlay;
class NinjaInput;
class MissionList;
struct MissionData;

class ScreenFlow {
 public:
  virtual ~ScreenFlow() = default;

  /// The installed flow, or the do-nothing flow.
  static ScreenFlow& Current();
  /// Whether a real flow is installed.
  static bool Installed();
  /// Installs `flow` for every later call (null: the do-nothing flow). The caller keeps it
  /// alive while it is installed.
  static void Install(ScreenFlow* flow);

  // --- The panel stack ---
  /// Takes `panel` off the stack and switches its object off.
  virtual void PopUIPanel(UIPanel* /*panel*/) {}
  virtual UIPanel* TopUIPanel() const { return nullptr; }

  // --- What the screens read of the scene ---
  /// The story and endless catalogues; null without a flow.
  virtual const MissionList* StoryCatalogue() const { return nullptr; }
  virtual const MissionList* EndlessCatalogue() const { return nullptr; }
  /// The ninja's input component in the scene (set by the ninja loader); may be null.
  virtual NinjaInput* SceneNinjaInput() const { return nullptr; }
  /// The overlay the game-over sequence uses, when the scene named none.
  virtual void AdoptGameOverOverlay(GameOverOverlay* /*overlay*/) {}
  /// Refreshes the main menu's information panel.
  virtual void RefreshInfoPanel() {}

  // --- Moves between screens ---
  virtual void BackToIntroPanel() {}
  virtual void FirstGameControlSelected() {}
  virtual void MainMenuToShowIntro(int /*buttonIndex*/, const MissionData& /*missionData*/, int /*activeMissionIndex*/,
                                   int /*lockedCount*/) {}
  virtual void PauseButton() {}
  virtual void ResumeButton() {}
  virtual void InGameToUpdate() {}
  virtual void OpenChestButton(int /*chestIndex*/, int /*gemCost*/) {}
  virtual void OpenAskGemsToOpenChestPanel(int /*chestIndex*/) {}
  virtual void ChestOpenToUpgrade(int /*shurikenID*/) {}
  virtual void OpenChestPanelToMainButton() {}
  virtual void UpgradeToMain() {}
  virtual void CloseSettingPanel() {}
  virtual void ShowPowerUpInfo(const std::string& /*title*/, const std::string& /*message*/) {}
  virtual void HidePowerUpInfo() {}
  virtual void ShowStoreButtonToGems(bool /*hideInfoOnExit*/) {}
  virtual void HideStoreButton() {}
  virtual void OpenNoChestMessagePanel(MissionButton* /*missionButton*/) {}
  virtual void ShowFreeGiftBeforeRatePanel() {}
  virtual void HideAllAskForRatingPanels() {}
  virtual void ShowQuitPopup() {}
  /// The tutorial's end card: on to the main menu.
  virtual void MenuFromTutorial() {}
  /// Leaves the game (the main loop ends).
  virtual void QuitGame() {}
};
