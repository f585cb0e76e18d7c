/*
 * Times how long the ninja has stood blocked and, past a delay, shows a bubble above its head.
 * LateUpdate drives it: it runs the timer, rewrites the text when the hint appears or when the
 * device or the bindings change, then moves the object along with the ninja. Awake and OnEnable
 * hide the bubble, and each enabling starts the timer from zero.
 */
#include "ui/BlockerHint.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/Ninja.h"
#include "player/NinjaInput.h"
#include "ui/SettingsBindingRow.h"

namespace {
// Skips empty slots, so a list of "" and "Space" gives "Space"; a list without a bound name gives
// an empty string.
std::string FirstBound(const std::vector<std::string>& names) {
  for (const std::string& n : names)
    if (!n.empty()) return n;
  return {};
}
}  // namespace

void BlockerHint::Deserialize(const engine::Fields& fields) {
  fields.Get("delay", m_delay);
  fields.Get("headOffset", m_headOffset);
}

void BlockerHint::Awake() { Show(false); }

void BlockerHint::OnEnable() {
  m_blockedFor = 0.0f;
  Show(false);
}

bool BlockerHint::NinjaBlocked(const Ninja& ninja) {
  // Not after the win either: the ninja may stand still through its celebration.
  return ninja.gameObject().activeInHierarchy() && ninja.isUpdating() && !ninja.introFall() &&
         ninja.state() == NinjaState::Idle && !ninja.damagePlaying() && !Ninja::DidWin();
}

void BlockerHint::Show(bool on) {
  m_showing = on;
  if (m_bubble && m_bubble->activeSelf() != on) m_bubble->SetActive(on);
}

std::string BlockerHint::HintText() const {
  std::string text = engine::Localization::Get("HINT_BLOCKED");
  const NinjaInput* input = NinjaInput::_instance;
  if (!input || m_device == engine::InputDevice::Touch) return text;
  const bool pad = m_device == engine::InputDevice::Gamepad;
  const std::string jump = FirstBound(pad ? input->jumpButtons : input->jumpKeys);
  const std::string fire = FirstBound(pad ? input->fireButtons : input->fireKeys);
  // One missing binding drops the whole second line, since its format needs both names.
  if (jump.empty() || fire.empty()) return text;
  auto shown = [pad](const std::string& n) {
    return pad ? SettingsBindingRow::ButtonDisplayName(n) : SettingsBindingRow::KeyDisplayName(n);
  };
  return text + "\n" + engine::Localization::Format("HINT_BLOCKED_KEYS", shown(jump), shown(fire));
}

void BlockerHint::LateUpdate() {
  const Ninja* ninja = Ninja::_instance;
  // A frozen game counts as not blocked, so a pause hides the hint and the full delay has to pass
  // again afterwards.
  const bool blocked = ninja && engine::Time::timeScale > 0.0f && NinjaBlocked(*ninja);
  m_blockedFor = blocked ? m_blockedFor + engine::Time::deltaTime : 0.0f;
  if (m_blockedFor < m_delay) {
    if (m_showing) Show(false);
    return;
  }
  const engine::InputDevice device = engine::Input::lastDevice();
  if (!m_showing || device != m_device || NinjaInput::bindingsVersion() != m_bindingsVersion) {
    // Set before HintText runs, because that picks keys, buttons or neither by m_device.
    m_device = device;
    m_bindingsVersion = NinjaInput::bindingsVersion();
    m_text = HintText();
    if (m_label) m_label->SetText(m_text);
    // One line for touch, two with the keys: the bubble fits its lines.
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
      // Taken once from the template's two-line height: 50 gives 30 for one line, and 30 / 0.6
      // gives 50 back for two. Measuring again after a resize would shrink the bubble further each
      // time.
      if (m_oneLineHeight <= 0.0f) m_oneLineHeight = rect->sizeDelta().y * 0.6f;
      const bool twoLines = m_text.find('\n') != std::string::npos;
      rect->SetSizeDelta({rect->sizeDelta().x, twoLines ? m_oneLineHeight / 0.6f : m_oneLineHeight});
    }
  }
  if (!m_showing) Show(true);
  // Over the ninja's head, in the canvas units of the HUD.
  const engine::Camera* camera = engine::Camera::main();
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  const auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
  if (!camera || !rect || !canvas || canvas->scaleFactor() <= 0.0f) return;
  const engine::Vec2 screen = camera->WorldToScreenPoint(ninja->transform().position() + m_headOffset);
  // Dividing by the canvas scale turns screen pixels into canvas units: x = 600 at a scale of 2
  // becomes 300.
  rect->SetAnchoredPosition(screen * (1.0f / canvas->scaleFactor()));
}
