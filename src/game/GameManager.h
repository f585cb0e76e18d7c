// The spine of the game: start-up order, the panel stack's routing, and every change of screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "game/LevelManager.h"
#include "progress/CHEST_REWARD.h"
#include "progress/ChestAwardType.h"
#include "progress/MissionData.h"
#include "progress/MissionList.h"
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
#include "ui/ScreenFlow.h"
#include "ui/SettingsPanel.h"
#include "ui/StorePanel.h"
#include "ui/TutorialGamePanel.h"
#include "ui/UpgradePanel.h"
#include "ui/WinPanel.h"

class UIPanel;
class MissionButton;
class NinjaInput;

/// One instance, on a scene object of the game scene. Its creation step runs before every other
/// component of the game (lowest execution order), so everything that reads `instance` at
/// creation finds it. All operations run on the game thread.
///
/// One class over five files, which depend one way: GameManager.cpp (start-up, the panel stack,
/// the intro, the main menu and the tutorial's start) uses none of the others; the route files
/// GameManagerRun.cpp (a mission's screens and its pay), GameManagerMenus.cpp (upgrades,
/// settings, store, rating, games service) and GameManagerChests.cpp (opening chests) build on
/// it, the run and the chests also on the menus; GameManagerMessages.cpp, the controls'
/// messages, is the only one that calls them all.
class GameManager : public engine::Component, public ScreenFlow, public RunScreens {
 public:
  static constexpr const char* FIRST_GAME_KEY = "ISFIRSTGAME";
  static constexpr int kExecutionOrder = -1000;

  /// The component that was created first; a second one does not replace it.
  static GameManager* instance;
  /// `instance` and quitRequested back to how the process starts (tests).
  static void ResetProcessState();

  static constexpr engine::RefNeed kRequired = engine::RefNeed::Required;
  static constexpr engine::RefFrom kFromScene = engine::RefFrom::Scene;
  // Every panel GameManager routes between: the one list of them. Each is named in the scene
  // data by its key, as a path from the scene root; resolving it, reporting a miss and hiding it
  // with the rest (HideAllPanels, in this order) follow from its line here. Every scene
  // reference of GameManager is a panel. The local games service's screens come last (ours,
  // not the phone's: they close with the rest).
  engine::SceneRef<GameOverOverlay> gameOverOverlay{this, "gameOverOverlay", {}, kRequired, kFromScene};
  engine::SceneRef<GamePanel> gamePanel{this, "gamePanel", {}, kRequired, kFromScene};
  engine::SceneRef<InGamePausePanel> pausePanel{this, "pausePanel", {}, kRequired, kFromScene};
  engine::SceneRef<MainPanel> mainPanel{this, "mainPanel", {}, kRequired, kFromScene};
  engine::SceneRef<FailedPanel> failedPanel{this, "failedPanel", {}, kRequired, kFromScene};
  engine::SceneRef<UpgradePanel> upgradePanel{this, "upgradePanel", {}, kRequired, kFromScene};
  engine::SceneRef<EndlessFinishPanel> endlessPanel{this, "endlessPanel", {}, kRequired, kFromScene};
  engine::SceneRef<WinPanel> winPanel{this, "winPanel", {}, kRequired, kFromScene};
  engine::SceneRef<SettingsPanel> settingsPanel{this, "settingsPanel", {}, kRequired, kFromScene};
  engine::SceneRef<IntroPanel> introPanel{this, "introPanel", {}, kRequired, kFromScene};
  engine::SceneRef<SettingsPanel> firstGameControlsPanel{this, "firstGameControlsPanel", {}, kRequired, kFromScene};
  engine::SceneRef<TutorialGamePanel> tutorialGamePanel{this, "tutorialGamePanel", {}, kRequired, kFromScene};
  engine::SceneRef<OpenChestPanel> openChestPanel{this, "openChestPanel", {}, kRequired, kFromScene};
  engine::SceneRef<NoChestMessagePanel> noChestMessagePanel{this, "noChestMessagePanel", {}, kRequired, kFromScene};
  engine::SceneRef<AskGemsToOpenChestPanel> askGemsToOpenChestPanel{
      this, "askGemsToOpenChestPanel", {}, kRequired, kFromScene};
  engine::SceneRef<InfoPanel> infoPanel{this, "infoPanel", {}, kRequired, kFromScene};
  engine::SceneRef<StorePanel> storePanel{this, "storePanel", {}, kRequired, kFromScene};
  engine::SceneRef<LevelUpPanel> levelUpPanel{this, "levelUpPanel", {}, kRequired, kFromScene};
  engine::SceneRef<AskToQuitPanel> askToQuitPanel{this, "askToQuitPanel", {}, kRequired, kFromScene};
  engine::SceneRef<AskToRatePanel> freeGiftBeforeRatePanel{this, "freeGiftBeforeRatePanel", {}, kRequired, kFromScene};
  engine::SceneRef<AskToRatePanel> askToRatePanel{this, "askToRatePanel", {}, kRequired, kFromScene};
  engine::SceneRef<AskToRatePanel> leaveFeedbackPanel{this, "leaveFeedbackPanel", {}, kRequired, kFromScene};
  engine::SceneRef<PowerUpInfoPanel> powerUpInfoPanel{this, "powerUpInfoPanel", {}, kRequired, kFromScene};
  /// The local games service's screens (a phone's games service brings its own).
  engine::SceneRef<LeaderboardPanel> leaderboardPanel{this, "leaderboardPanel", {}, kRequired, kFromScene};
  engine::SceneRef<AchievementsPanel> achievementsPanel{this, "achievementsPanel", {}, kRequired, kFromScene};

  /// The ninja's input component; set by the ninja loader.
  NinjaInput* ninjaInput = nullptr;
  /// The story and endless catalogues (data assets named in the scene data).
  MissionList missionList;
  MissionList endlessList;

  /// The mission slot (0..4) whose button launched the run; 0 for the endless run.
  int missionButtonIndex = 0;
  /// Whether "play" starts the tutorial instead of the main menu; decided at creation.
  bool playTutorial = false;
  MissionData m_currentMissionData;

  int ExecutionOrder() const override { return kExecutionOrder; }
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  /// Controls of the scene data call the operations that no other code calls by name
  /// ("PlayButton", "QuitGame", ...).
  void OnMessage(std::string_view message) override;

  // Panel stack and helpers.
  void PushUIPanel(UIPanel* panel);
  void PopUIPanel(UIPanel* panel) override;
  UIPanel* TopUIPanel() const override;

  // Start-up, intro, main menu, tutorial.
  void PlayButton();
  void BackToIntroPanel() override;
  void MenuFromTutorial() override;
  static void HideTestTutorial();
  void FirstGameControlSelected() override;

  // Missions and the in-game screens.
  void MainMenuToShowIntro(int buttonIndex, const MissionData& missionData, int activeMissionIndex,
                           int lockedCount) override;
  void SetBackground(MissionType missionType);
  void PauseButton() override;
  void ResumeButton() override;
  void InGameQuit();
  void StartPause();
  void InGameShowSettings();
  void InGameToUpdate() override;
  void WinPanelToLevelUp();
  void ShowContinuePopup() override;
  void HideContinuePopup() override;
  void GameOverLost(bool endlesshighscore) override;
  void GameOverWon() override;
  /// Adds the experience of the catalogue record at `LevelManager::missionIndex` (truncated) and returns
  /// whether the player's level rose. The first argument is not used.
  static bool IncrementExperience(int completedMissionIndex, const MissionList& missionList);

  // Chests (opening for free when ready, or for gems at any time).
  void OpenChestButton(int chestIndex, int gemCost) override;
  void OpenAskGemsToOpenChestPanel(int chestIndex) override;
  void CloseAskGemsToOpenChestPanel();
  void UseGemToOpenChest();

  // What the screens read of the scene (ScreenFlow).
  const MissionList* StoryCatalogue() const override { return &missionList; }
  const MissionList* EndlessCatalogue() const override { return &endlessList; }
  NinjaInput* SceneNinjaInput() const override { return ninjaInput; }
  void AdoptGameOverOverlay(GameOverOverlay* overlay) override;
  void RefreshInfoPanel() override;
  /// What the last opened chest paid (the reveal shows it); -1 shuriken when none was unlocked.
  CHEST_REWARD lastChestReward = COINS_10;
  int lastChestShuriken = -1;

  // Upgrades, settings, information.
  void MainMenuToUpgrade();
  void ChestOpenToUpgrade(int shurikenID) override;
  void UpgradeToMain() override;
  void MainMenuToSettings();
  void CloseSettingPanel() override;
  void ShowPowerUpInfo(const std::string& title, const std::string& message) override;
  void HidePowerUpInfo() override;

  // Store and chest screens.
  void ShowStoreButtonToGems(bool hideInfoOnExit) override;
  void ShowStoreButtonToCoins(bool hideInfoOnExit);
  void HideStoreButton() override;
  void OpenNoChestMessagePanel(MissionButton* missionButton) override;
  void CloseNoChestDeclineMessagePanel();
  void CloseNoChestAcceptMessagePanel();
  void OpenChestPanelToMainButton() override;

  // Rating, games service, quitting.
  void ShowFreeGiftBeforeRatePanel() override;
  void ShowAskForRatingPanel();
  void ShowAskForFeedbackPanel();
  void HideAllAskForRatingPanels() override;
  void GiveFeedback();
  void RateGame();
  void OpenReviewPage();
  static bool UseNativeReviewRequest() { return false; }
  void ShowLeaderboard();
  void ShowAchievements();
  void SocialSignOut();
  void ShowQuitPopup() override;
  void CloseAskToQuit();
  void QuitGame() override;
  static void QuitApp();
  /// Set by QuitApp; the app's main loop leaves when it sees it.
  static bool quitRequested;

  /// Deactivates every panel and the game-over overlay, then clears the stack.
  void HideAllPanels();

 private:
  static void IncrementMissionData(int completedMissionIndex, const MissionList& missionList);
  /// The chest for a won mission at `catalogueIndex` in the first empty chest slot.
  static ChestAwardType GiveMissionChest(int catalogueIndex = LevelManager::missionIndex);
  static void GiveLevelUpAward();
  void GiveLevelUpAchievement();
  /// Adds the experience of the catalogue record at `catalogueIndex`; whether the level rose.
  static bool AddExperienceOf(int catalogueIndex, const MissionList& missionList);

  /// A won run between the goal and its win screens: its catalogue index and its slot, taken
  /// when it was won, so the pay goes to exactly that mission and slot. The mission itself is
  /// m_currentMissionData, which no start can change while a win waits (each start settles it
  /// first), so nothing of the record is copied on the frame a mission is won.
  struct WonRun {
    int catalogueIndex = 0;
    int slot = 0;
  };
  struct WinPaid {
    bool leveledUp = false;
    ChestAwardType chest = CHEST_EMPTY;
  };
  /// Everything a won run earns besides its gold (banked when it ended): experience, a chest,
  /// the slot's next mission, the level-up gems, the review count and the level achievement.
  WinPaid PayWin(const WonRun& won);
  /// The player left a won run during its wait (quit from the pause screen): the routine ends
  /// with the run and the win is paid and saved at once, without its screens. Nothing when no
  /// won run waits.
  void SettleWonRun();
  std::optional<WonRun> m_wonRun;
  engine::RoutineId m_wonRoutine = 0;
  /// Pays a chest's reward; the unlocked shuriken's id for SHURIKEN_1, otherwise -1.
  int GiveReward(CHEST_REWARD reward);
  engine::Routine DoGameOverWon();
  /// The chest the gem question was opened for.
  int m_askGemsChestIndex = -1;

  void ShowStartup();
  void ShowMainMenu();
  void ActivateMainPanel();
  void ActivateUpgradePanel(bool fromGame, int shurikenID);
  void ShowFirstGameButton();
  void ActivateStorePanel();
  void ActivatePanelObject(engine::Component* panel, bool active);

  std::string m_missionListName = "Missions/MissionList";
  std::string m_endlessListName = "Missions/EndlessList";
};
