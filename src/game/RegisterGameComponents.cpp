#include "game/RegisterGameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/LoadNinjaPrefab.h"
#include "game/TutorialGamePanel.h"
#include "level/RegisterLevelComponents.h"
#include "services/PlatformSpecific.h"
#include "ui/AskGemsToOpenChestPanel.h"
#include "ui/AskToQuitPanel.h"
#include "ui/AskToRatePanel.h"
#include "ui/BackButtonRegister.h"
#include "ui/ContinueCountdownPanel.h"
#include "ui/ContinuePopup.h"
#include "ui/EndlessFinishPanel.h"
#include "ui/FailedPanel.h"
#include "ui/FreeGiftAskToRatePanel.h"
#include "ui/GameMissionIntroPanel.h"
#include "ui/GameOverOverlay.h"
#include "ui/GamePanel.h"
#include "ui/InGameLifeHeart.h"
#include "ui/InGamePausePanel.h"
#include "ui/InfoPanel.h"
#include "ui/IntroPanel.h"
#include "ui/LevelUpPanel.h"
#include "ui/MainPanel.h"
#include "ui/MissionIntroPanel.h"
#include "ui/NoChestMessagePanel.h"
#include "ui/OpenChestPanel.h"
#include "ui/PowerUpInfoPanel.h"
#include "ui/RegisterMenuComponents.h"
#include "ui/RegisterUpgradeComponents.h"
#include "ui/SettingsPanel.h"
#include "ui/ShurikenSelectPanel.h"
#include "ui/StorePanel.h"
#include "ui/TranslateText.h"
#include "ui/UpgradePanel.h"
#include "ui/VersionText.h"
#include "ui/WinPanel.h"
#include "ui/iPhoneXAdjustment.h"

void RegisterGameComponents() {
  using engine::ComponentRegistry;
  RegisterLevelComponents();
  ComponentRegistry::Register<GameManager>("GameManager");
  ComponentRegistry::Register<LevelManager>("LevelManager");
  ComponentRegistry::Register<LoadNinjaPrefab>("LoadNinjaPrefab");
  ComponentRegistry::Register<PlatformSpecific>("PlatformSpecific");
  ComponentRegistry::Register<BackButtonRegister>("BackButtonRegister");

  ComponentRegistry::Register<IntroPanel>("IntroPanel");
  ComponentRegistry::Register<AskToQuitPanel>("AskToQuitPanel");
  ComponentRegistry::Register<MainPanel>("MainPanel");
  ComponentRegistry::Register<SettingsPanel>("SettingsPanel");
  ComponentRegistry::Register<UpgradePanel>("UpgradePanel");
  ComponentRegistry::Register<ShurikenSelectPanel>("ShurikenSelectPanel");
  ComponentRegistry::Register<StorePanel>("StorePanel");
  ComponentRegistry::Register<OpenChestPanel>("OpenChestPanel");
  ComponentRegistry::Register<PowerUpInfoPanel>("PowerUpInfoPanel");
  ComponentRegistry::Register<AskToRatePanel>("AskToRatePanel");
  ComponentRegistry::Register<FreeGiftAskToRatePanel>("FreeGiftAskToRatePanel");
  ComponentRegistry::Register<GamePanel>("GamePanel");
  ComponentRegistry::Register<InGamePausePanel>("InGamePausePanel");
  ComponentRegistry::Register<TutorialGamePanel>("TutorialGamePanel");
  ComponentRegistry::Register<LevelUpPanel>("LevelUpPanel");
  ComponentRegistry::Register<AskGemsToOpenChestPanel>("AskGemsToOpenChestPanel");
  ComponentRegistry::Register<NoChestMessagePanel>("NoChestMessagePanel");
  ComponentRegistry::Register<WinPanel>("WinPanel");
  ComponentRegistry::Register<FailedPanel>("FailedPanel");
  ComponentRegistry::Register<EndlessFinishPanel>("EndlessFinishPanel");
  ComponentRegistry::Register<ContinuePopup>("ContinuePopup");
  ComponentRegistry::Register<ContinueCountdownPanel>("ContinueCountdownPanel");
  ComponentRegistry::Register<InGameLifeHeart>("InGameLifeHeart");
  ComponentRegistry::Register<GameMissionIntroPanel>("GameMissionIntroPanel");
  ComponentRegistry::Register<MissionIntroPanel>("MissionIntroPanel");
  ComponentRegistry::Register<InfoPanel>("InfoPanel");
  ComponentRegistry::Register<GameOverOverlay>("GameOverOverlay");
  ComponentRegistry::Register<TranslateText>("TranslateText");
  ComponentRegistry::Register<VersionText>("VersionText");
  ComponentRegistry::Register<iPhoneXAdjustment>("iPhoneXAdjustment");
  RegisterMenuComponents();
  RegisterUpgradeComponents();
}
