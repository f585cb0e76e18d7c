/*
 * Gives each tutorial component class the string key under which stored data refers to it.
 */
#include "game/RegisterTutorialComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/TutoralItem.h"
#include "game/TutorialManager.h"
#include "game/TutorialReset.h"
#include "game/TutorialUIArrow.h"
#include "game/TutorialUITrigger.h"
#include "game/TutorialWin.h"

void RegisterTutorialComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<TutorialManager>("TutorialManager");
  ComponentRegistry::Register<TutorialWin>("TutorialWin");
  ComponentRegistry::Register<TutorialReset>("TutorialReset");
  ComponentRegistry::Register<TutorialUITrigger>("TutorialUITrigger");
  // The key is a plain string apart from the class name, so renaming the class must leave it as
  // the data spells it.
  ComponentRegistry::Register<TutoralItem>("TutoralItem");
  ComponentRegistry::Register<TutorialUIArrow>("TutorialUIArrow");
}
