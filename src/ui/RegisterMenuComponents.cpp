#include "ui/RegisterMenuComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "ui/AchievementsPanel.h"
#include "ui/AdCard.h"
#include "ui/BlockerHint.h"
#include "ui/ChestButton.h"
#include "ui/EndlessButton.h"
#include "ui/LeaderboardPanel.h"
#include "ui/MissionButton.h"
#include "ui/SettingsBindingRow.h"
#include "ui/SettingsSwipeButton.h"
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
#include "ui/VideoPlayAnimation.h"

void RegisterMenuComponents() {
  using engine::ComponentRegistry;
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
  ComponentRegistry::Register<TweenVisible>("TweenVisible");
  ComponentRegistry::Register<TweenVisibleContainer>("TweenVisibleContainer");
  ComponentRegistry::Register<TweenVisibleGraphic>("TweenVisibleGraphic");
  ComponentRegistry::Register<TweenVisibleGraphicFromFile>("TweenVisibleGraphicFromFile");
  ComponentRegistry::Register<TweenVisibleMaterial>("TweenVisibleMaterial");
  ComponentRegistry::Register<TweenVisibleMaterialFromFile>("TweenVisibleMaterialFromFile");
  ComponentRegistry::Register<TweenVisibleRectTransform>("TweenVisibleRectTransform");
  ComponentRegistry::Register<TweenVisibleRectTransformFromFile>("TweenVisibleRectTransformFromFile");
  ComponentRegistry::Register<TweenVisibleTransform>("TweenVisibleTransform");
  ComponentRegistry::Register<TweenVisibleTransformFromFile>("TweenVisibleTransformFromFile");
}
