/*
 * Registers each UI component type with the component registry under a fixed name, one call per
 * type.
 */
#include "engine/ui/UIComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SubmitButton.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {

// The names are string literals apart from the C++ class names, so renaming a class does not
// change the name it is registered under. A new type needs its own call here and its header above.
void RegisterUIComponents() {
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<RawImage>("RawImage");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<SubmitButton>("SubmitButton");
  ComponentRegistry::Register<KeyNavigation>("KeyNavigation");
  ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  // Here the main name differs from the class name, which is passed in the list beside it.
  ComponentRegistry::Register<UIEventSystem>("EventSystem", {"UIEventSystem"});
}

}  // namespace engine
