/*
 * Starts the game up and moves it between the intro, the main menu and the tutorial. Awake claims
 * the single instance, initialises saved data and services and loads the mission lists; Start then
 * applies stored preferences and shows the intro. PlayButton chooses between tutorial and menu.
 * PushUIPanel and PopUIPanel keep a panel's active state and the UIPanelManager stack in step, and
 * HideAllPanels resets both before a new screen is built up.
 */
#include "game/GameManager.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/pool/ObjectPool.h"
#include "game/LevelManager.h"
#include "game/TutorialManager.h"
#include "level/RecycleList.h"
#include "player/Ninja.h"
#include "player/NinjaInput.h"
#include "player/ShurikenManager.h"
#include "presentation/BackgroundManager.h"
#include "progress/DataStorage.h"
#include "progress/GameData.h"
#include "progress/PlayerStats.h"
#include "services/HXInterstitialAds.h"
#include "services/LocalGamesService.h"
#include "services/MusicManager.h"
#include "services/SocialManager.h"
#include "ui/AchievementsPanel.h"
#include "ui/AdCard.h"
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
#include "ui/UIPanelManager.h"
#include "ui/UpgradePanel.h"
#include "ui/WinPanel.h"

GameManager* GameManager::instance = nullptr;
bool GameManager::quitRequested = false;

void GameManager::ResetProcessState() {
  instance = nullptr;
  ScreenFlow::Install(nullptr);
  quitRequested = false;
}

void GameManager::Deserialize(const engine::Fields& fields) {
  fields.Get("missionList", m_missionListName);
  fields.Get("endlessList", m_endlessListName);
}

void GameManager::Awake() {
  if (instance) return;  // the first one created stays the instance
  // A second component returned above with nothing set up; Start, Update and OnDestroy compare
  // against this pointer to leave it idle as well.
  instance = this;
  ScreenFlow::Install(this);
  RunScreens::Install(this);

  // The creation step proper, in its order.
  DataStorage::Initialize();
  ShurikenManager::Initialize();
  HXInterstitialAds::Initialize(4);
  SocialManager::Initialize();
  // The local games service shows its screens as panels of this scene.
  if (LocalGamesService* local = SocialManager::LocalService())
    local->SetScreens(
        [this](std::string_view id) {
          // PushUIPanel accepts a null panel, but the Show call after it needs a real one.
          if (!leaderboardPanel) return;
          PushUIPanel(leaderboardPanel);
          leaderboardPanel->Show(id);
        },
        [this] { PushUIPanel(achievementsPanel); });
  if (engine::ObjectPool* pool = engine::ObjectPool::instance()) RecycleList::Load().RegisterBins(*pool);
  // Uses the names read by Deserialize, or the defaults in the class if it did not run.
  missionList = MissionList::Load(m_missionListName);
  endlessList = MissionList::Load(m_endlessListName);
  // A first game: the tutorial was never finished, no gems and no story mission won yet
  // (the current mission starts at 4).
  playTutorial = !DataStorage::tutorialPlayed() && PlayerStats::PlayerGems() == 0 && PlayerStats::CurrentMission() <= 4;
}

void GameManager::Start() {
  if (instance != this) return;
  // The default of 0 means that a player who has not signed in before is not signed in at
  // start-up.
  if (engine::Preferences::GetInt(SocialManager::SOCIAL_SIGNED_IN_KEY, 0) != 0) SocialManager::SignIn();
  SettingsPanel::ApplyCameraShakePreference();
  SettingsPanel::StoreSwipeScheme(engine::Preferences::GetInt(SettingsPanel::kSwipeKey, 0));
  // Panels may be active in the scene as loaded, so they are all hidden and the stack emptied
  // before the intro goes on it.
  HideAllPanels();
  ShowStartup();
}

void GameManager::Update() {
  if (instance != this) return;
  // An advertising card on screen answers the back key before the screens behind it.
  if (engine::Input::backKeyDown() && !AdCard::BackButtonPressed()) UIPanelManager::Instance().BackButtonPressed();
}

void GameManager::OnDestroy() {
  // Destroying a duplicate must not uninstall the instance that is in use.
  if (instance == this) {
    instance = nullptr;
    ScreenFlow::Install(nullptr);
    RunScreens::Install(nullptr);
    UIPanelManager::Instance().Clear();
  }
}

void GameManager::OnApplicationPause(bool /*paused*/) {}
void GameManager::OnApplicationQuit() {}

// ---- panel stack ----

void GameManager::ActivatePanelObject(engine::Component* panel, bool active) {
  // Leaves the stack alone, unlike PushUIPanel; the info panel is shown this way beside the main
  // menu.
  if (panel) panel->gameObject().SetActive(active);
}

void GameManager::PushUIPanel(UIPanel* panel) {
  if (!panel) return;
  panel->gameObject().SetActive(true);
  UIPanelManager::Instance().PushPanel(panel);
}

void GameManager::PopUIPanel(UIPanel* panel) {
  if (!panel) return;
  // The reverse of the push: off the stack first, then hidden.
  UIPanelManager::Instance().PopPanel(panel);
  panel->gameObject().SetActive(false);
}

UIPanel* GameManager::TopUIPanel() const { return UIPanelManager::Instance().TopPanel(); }

void GameManager::AdoptGameOverOverlay(GameOverOverlay* overlay) {
  // A reference already resolved from the scene, or an earlier overlay, is kept.
  if (!gameOverOverlay) gameOverOverlay = overlay;
}

void GameManager::RefreshInfoPanel() {
  if (infoPanel) infoPanel->SetInfo();
}

void GameManager::HideAllPanels() {
  // Walks the chain of SceneRef members, so a panel newly declared in the class is hidden without
  // a change here. A reference that found no object is skipped. The loop bypasses PopUIPanel,
  // which is why the stack is cleared separately.
  for (const engine::SceneRefBase* panel = sceneRefs(); panel; panel = panel->next())
    if (engine::GameObject* go = panel->object()) go->SetActive(false);
  UIPanelManager::Instance().Clear();
}

// ---- start-up, intro, main menu, tutorial ----

void GameManager::ShowStartup() {
  // Stops scaled game time while the intro is up.
  engine::Time::timeScale = 0.0f;
  MusicManager::PlayMenuMusic();
  PushUIPanel(introPanel);
}

void GameManager::PlayButton() {
  engine::Time::timeScale = 0.0f;
  HideAllPanels();
  if (playTutorial) {
    BackgroundManager::SetTempleBackground();
    PushUIPanel(tutorialGamePanel);
    TutorialManager::StartTutorialSequence();
  } else {
    ShowMainMenu();
  }
}

void GameManager::ShowMainMenu() {
  MusicManager::PlayMenuMusic();
  // Clears what a run left in the level before the menu covers it; there may be no level manager
  // yet.
  if (LevelManager::instance) LevelManager::instance->DeSpawnAllObjects();
  ActivateMainPanel();
}

void GameManager::ActivateMainPanel() {
  PushUIPanel(mainPanel);
  // The info bar accompanies the menu without a stack entry of its own, so mainPanel stays on top.
  ActivatePanelObject(infoPanel, true);
  Ninja::HideNinja();
}

void GameManager::BackToIntroPanel() {
  HideAllPanels();
  PushUIPanel(introPanel);
}

void GameManager::MenuFromTutorial() {
  DataStorage::Save();
  Ninja::RestoreTutorialMoves();
  // Must be cleared before PlayButton, which would otherwise start the tutorial again instead of
  // the menu.
  playTutorial = false;
  PlayButton();
}

void GameManager::HideTestTutorial() {
  // Being static, this works through the instance and does nothing before one exists or after it
  // is destroyed.
  if (!instance) return;
  instance->HideAllPanels();
  instance->PushUIPanel(instance->tutorialGamePanel);
}

void GameManager::ShowFirstGameButton() {
  // The choice stands over the HUD, and the intro card beside it would peek out from behind.
  if (gamePanel) gamePanel->CoverIntroCard(true);
  PushUIPanel(firstGameControlsPanel);
}

void GameManager::FirstGameControlSelected() {
  // Records that the choice was made, then undoes ShowFirstGameButton: the panel goes first and
  // the intro card is uncovered after it.
  engine::Preferences::SetInt(FIRST_GAME_KEY, 1);
  PopUIPanel(firstGameControlsPanel);
  if (gamePanel) gamePanel->CoverIntroCard(false);
}

void GameManager::ShowQuitPopup() { PushUIPanel(askToQuitPanel); }
void GameManager::CloseAskToQuit() { PopUIPanel(askToQuitPanel); }
void GameManager::QuitGame() { QuitApp(); }

void GameManager::QuitApp() {
  // The phone build leaves through its quit-helper plug-in; here the platform's ordinary quit
  // does the same job: the main loop sees the request and ends the application.
  quitRequested = true;
}
