/*
 * Binds the classes of the upgrade screen and the shuriken list to their data names, one Register
 * call each. UpgradePanel and ShurikenSelectPanel are registered by RegisterMenuComponents.
 */
#include "ui/RegisterUpgradeComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "ui/LoadShurikenButtons.h"
#include "ui/ShurikenButton.h"
#include "ui/UpgradeAnimation.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePanelBackground.h"
#include "ui/WinUpgradePanelBackground.h"

void RegisterUpgradeComponents() {
  using engine::ComponentRegistry;
  // Class and string are separate arguments: a renamed class keeps its data name until the string
  // is edited too.
  ComponentRegistry::Register<UpgradeButton>("UpgradeButton");
  ComponentRegistry::Register<UpgradeAnimation>("UpgradeAnimation");
  ComponentRegistry::Register<LoadShurikenButtons>("LoadShurikenButtons");
  ComponentRegistry::Register<ShurikenButton>("ShurikenButton");
  ComponentRegistry::Register<UpgradePanelBackground>("UpgradePanelBackground");
  ComponentRegistry::Register<WinUpgradePanelBackground>("WinUpgradePanelBackground");
}
