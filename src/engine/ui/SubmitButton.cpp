/*
 * Lets a key or gamepad button click a Button as a tap would. Components join a list shared by all
 * worlds when enabled and leave it when disabled. ProcessPresses walks that list in order, passes
 * over other worlds and buttons a tap could not reach, and claims the press for the UI only once
 * it has found the button to click.
 */
#include "engine/ui/SubmitButton.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {
namespace {
// The enabled main buttons of every world, in the order they were enabled.
std::vector<SubmitButton*>& Enabled() {
  static std::vector<SubmitButton*> list;
  return list;
}
}  // namespace

void SubmitButton::Deserialize(const Fields& fields) {
  fields.Get("keys", keys);
  fields.Get("buttons", buttons);
}

void SubmitButton::OnEnable() {
  auto& list = Enabled();
  // The search keeps a component from being listed twice if it is enabled again without a disable
  // in between.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void SubmitButton::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool SubmitButton::Pressed() const {
  for (const std::string& k : keys)
    if (!k.empty() && Input::GetKeyDown(k)) return true;
  for (const std::string& b : buttons)
    if (!b.empty() && Input::GetButtonDown(b)) return true;
  return false;
}

bool SubmitButton::TakePress() const {
  bool taken = false;
  // Unlike Pressed, this does not stop at the first match, so two keys that go down in the same
  // frame are both taken.
  for (const std::string& k : keys)
    if (!k.empty() && Input::GetKeyDown(k)) {
      Input::TakeKeyForUi(Input::ScancodeFromName(k));
      taken = true;
    }
  for (const std::string& b : buttons)
    if (!b.empty() && Input::GetButtonDown(b)) {
      Input::TakeButtonForUi(b);
      taken = true;
    }
  return taken;
}

Button* SubmitButton::ProcessPresses(const World& world) {
  for (SubmitButton* s : Enabled()) {
    if (&s->world() != &world || !s->isActiveAndEnabled() || !s->Pressed()) continue;
    Button* button = s->GetComponent<Button>();
    if (!button || !button->interactable() || !button->isActiveAndEnabled()) continue;
    // Only a button the player can see and reach: a tap at its centre would press it.
    const Vec2 centre = RectTransform::FrameOf(s->transform()).rect.Center();
    if (UIEventSystem::ButtonAt(world, centre) != button) continue;
    // A press that failed the checks above stays untaken. The function returns straight after
    // Click, so a handler that enables or disables main buttons cannot upset the loop over the
    // list.
    s->TakePress();
    button->Click();
    return button;
  }
  return nullptr;
}

}  // namespace engine
