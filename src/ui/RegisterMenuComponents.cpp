/*
 * Binds menu component classes to the names that data uses for them, in one flat run of Register
 * calls with no conditions and no state of its own. Each call pairs a class, given as a template
 * argument, with a string. The strings here equal the class names, but nothing ties the two
 * together: the compiler checks the class and cannot check the string. The upgrade screen's
 * buttons and backgrounds have their own function, RegisterUpgradeComponents.
 */
#include "ui/RegisterMenuComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "ui/AchievementsPanel.h"
#include "ui/AdCard.h"
#include "ui/AskGemsToOpenChestPanel.h"
#include "ui/AskToQuitPanel.h"
#include "ui/AskToRatePanel.h"
#include "ui/BackButtonRegister.h"
#include "ui/BlockerHint.h"
#include "ui/ChestButton.h"
#include "ui/ContinueCountdownPanel.h"
#include "ui/ContinuePopup.h"
#include "ui/EndlessButton.h"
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
#include "ui/LeaderboardPanel.h"
#include "ui/LevelUpPanel.h"
#include "ui/MainPanel.h"
#include "ui/MissionButton.h"
#include "ui/MissionIntroPanel.h"
#include "ui/NoChestMessagePanel.h"
#include "ui/OpenChestPanel.h"
#include "ui/PowerUpInfoPanel.h"
#include "ui/SettingsBindingRow.h"
#include "ui/SettingsPanel.h"
#include "ui/SettingsSwipeButton.h"
#include "ui/ShurikenSelectPanel.h"
#include "ui/StorePanel.h"
#include "ui/TranslateText.h"
#include "ui/TutorialGamePanel.h"
#include "ui/TweenStart.h"
#include "ui/TweenVisible.h"
#include "ui/TweenVisibleContainer.h"
#include "ui/TweenVisibleGraphic.h"
#include "ui/TweenVisibleGraphicFromFile.h"
#include "ui/TweenVisibleMaterial.h"
#include "ui/TweenVisibleMaterialFromFile.h"
#include "ui/TweenVisibleRectTransform.h"
#include "ui/TweenVisibleRectTransformFromFile.h"
#include "ui/TweenVisibleTransform.h"
#include "ui/TweenVisibleTransformFromFile.h"
#include "ui/UpgradePanel.h"
#include "ui/VersionText.h"
#include "ui/VideoPlayAnimation.h"
#include "ui/WinPanel.h"
#include "ui/iPhoneXAdjustment.h"

// The names are registered when this function is called, not by static initialisers, so including
// the header alone registers nothing. A new component takes two edits: its include above, for the
// class definition, and a line here.
void RegisterMenuComponents() {
  using engine::ComponentRegistry;
  // The screens and their parts.
  ComponentRegistry::Register<BackButtonRegister>("BackButtonRegister");
  // Renaming a class in C++ does not change its string. Keep the old string, or change the data
  // that uses it along with it.
  ComponentRegistry::Register<IntroPanel>("IntroPanel");
  ComponentRegistry::Register<AskToQuitPanel>("AskToQuitPanel");
  ComponentRegistry::Register<MainPanel>("MainPanel");
  ComponentRegistry::Register<SettingsPanel>("SettingsPanel");
  // Just the panel itself: UpgradeButton, UpgradeAnimation and UpgradePanelBackground are
  // registered by RegisterUpgradeComponents, so a template that holds both needs both functions to
  // have run.
  ComponentRegistry::Register<UpgradePanel>("UpgradePanel");
  ComponentRegistry::Register<ShurikenSelectPanel>("ShurikenSelectPanel");
  ComponentRegistry::Register<StorePanel>("StorePanel");
  // This panel looks for a UISpriteAnimation and for tweens among its descendants. The tweens'
  // names are registered further down; the sprite animation's name is not among those in this
  // function.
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
  // The same split as for UpgradePanel: WinUpgradePanelBackground is registered with the upgrade
  // components.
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
  // Menu widgets.
  ComponentRegistry::Register<AdCard>("AdCard");
  // The local games service's screens.
  ComponentRegistry::Register<LeaderboardPanel>("LeaderboardPanel");
  ComponentRegistry::Register<AchievementsPanel>("AchievementsPanel");
  ComponentRegistry::Register<BlockerHint>("BlockerHint");
  ComponentRegistry::Register<MissionButton>("MissionButton");
  ComponentRegistry::Register<ChestButton>("ChestButton");
  ComponentRegistry::Register<EndlessButton>("EndlessButton");
  ComponentRegistry::Register<VideoPlayAnimation>("VideoPlayAnimation");
  ComponentRegistry::Register<SettingsSwipeButton>("SettingsSwipeButton");
  ComponentRegistry::Register<SettingsBindingRow>("SettingsBindingRow");
  ComponentRegistry::Register<TweenStart>("TweenStart");
  // PopInOnEnable and OpenChestPanel ask for a TweenVisibleBase, not for one of these classes by
  // name. The base has no entry here, so data has to name a concrete tween.
  ComponentRegistry::Register<TweenVisible>("TweenVisible");
  ComponentRegistry::Register<TweenVisibleContainer>("TweenVisibleContainer");
  ComponentRegistry::Register<TweenVisibleGraphic>("TweenVisibleGraphic");
  // The FromFile forms are classes of their own, each with its own string, so a template chooses
  // between the two forms by the component name it writes.
  ComponentRegistry::Register<TweenVisibleGraphicFromFile>("TweenVisibleGraphicFromFile");
  ComponentRegistry::Register<TweenVisibleMaterial>("TweenVisibleMaterial");
  ComponentRegistry::Register<TweenVisibleMaterialFromFile>("TweenVisibleMaterialFromFile");
  ComponentRegistry::Register<TweenVisibleRectTransform>("TweenVisibleRectTransform");
  ComponentRegistry::Register<TweenVisibleRectTransformFromFile>("TweenVisibleRectTransformFromFile");
  ComponentRegistry::Register<TweenVisibleTransform>("TweenVisibleTransform");
  ComponentRegistry::Register<TweenVisibleTransformFromFile>("TweenVisibleTransformFromFile");
}
