/*
 * Runs a click in two stages, the listeners added in code first and then the messages read from
 * the template, and shows the button's state as a tint on one graphic. The setters end in
 * ApplyTint, which works the tint out afresh from the interactable and pressed flags.
 */
#include "engine/ui/Button.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::Deserialize(const Fields& fields) {
  fields.Get("interactable", m_interactable);
  fields.Get("normalColor", m_normalColor);
  fields.Get("pressedColor", m_pressedColor);
  fields.Get("disabledColor", m_disabledColor);
  const size_t n = fields.ArraySize("onClick");
  for (size_t i = 0; i < n; ++i) {
    const Fields f = fields.Element("onClick", i);
    MessageBinding b;
    f.Get("target", b.target);
    if (!f.Get("message", b.message) || b.message.empty()) {
      f.Error("message", "a click binding needs the message to send; binding skipped");
      continue;
    }
    m_messages.push_back(std::move(b));
  }
}

void Button::Awake() {
  if (!m_target) m_target = GetComponent<Graphic>();
  ApplyTint();
}

void Button::OnDisable() {
  m_pressed = false;
  ApplyTint();
}

bool Button::AddListenerOnce(const void* key, std::function<void()> f) {
  // The key is only compared by address; when it is already taken, `f` is dropped and the earlier
  // listener stays.
  for (const KeyedListener& k : m_keyed)
    if (k.key == key) return false;
  m_keyed.push_back({key, m_onClick.Add(std::move(f))});
  return true;
}

void Button::RemoveListener(ListenerId id) {
  m_onClick.Remove(id);
  // Forgetting the key as well lets AddListenerOnce accept it again.
  std::erase_if(m_keyed, [id](const KeyedListener& k) { return k.id == id; });
}

void Button::RemoveAllListeners() {
  m_onClick.Clear();
  m_keyed.clear();
}

void Button::SetInteractable(bool on) {
  m_interactable = on;
  if (!on) m_pressed = false;
  ApplyTint();
}

void Button::SetPressed(bool pressed) {
  // A button that isn't interactable can't become pressed.
  m_pressed = pressed && m_interactable;
  ApplyTint();
}

void Button::SetTargetGraphic(Graphic* g) {
  // The tint lives in the graphic, so the old one would otherwise keep its last pressed or
  // disabled look.
  if (m_target) m_target->SetTint(Color::White());
  m_target = g;
  ApplyTint();
}

void Button::ApplyTint() {
  if (!m_target) return;
  m_target->SetTint(!m_interactable ? m_disabledColor : (m_pressed ? m_pressedColor : m_normalColor));
}

void Button::Click() {
  if (!m_interactable || !isActiveAndEnabled()) return;
  m_onClick.Invoke();
  for (size_t i = 0; i < m_messages.size(); ++i) {
    const MessageBinding& b = m_messages[i];
    // The path is looked up at each click; a target that isn't found is logged and the remaining
    // bindings still run.
    GameObject* target = b.target.empty() ? &gameObject() : world().FindPath(b.target);
    if (!target) {
      Log::Errorf("button '{}': click target '{}' not found", gameObject().name(), b.target);
      continue;
    }
    target->SendMessage(b.message);
  }
}

}  // namespace engine
