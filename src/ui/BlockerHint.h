// The short hint over the ninja's head while it stands blocked by something in its way (a
// crate, a barrel, a jar): "Jump or throw!", with the keys or buttons of the device in use.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneRef.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

class Ninja;

/// On a HUD object anchored at the screen's lower-left corner, which stays active. Template
/// fields: "bubble" (path of the child shown and hidden, default "Bubble"), "label" (path of
/// the Text that holds the hint, default "Bubble/Label"), "delay" (seconds of game time the
/// ninja must stand blocked before the hint shows, default 1), "headOffset" (world units above
/// the ninja's origin where the hint's bottom edge sits, default [0, 0.32]).
///
/// The hint shows once the running ninja has stood blocked (Idle, out of its intro fall, with
/// the game running, the run not won) for `delay`, follows the ninja while it stays, and goes
/// the frame it moves on or the run stops. It makes no sound: a stop can come again and again on
/// a crowded stretch.
/// The texts are "HINT_BLOCKED" and, for keys and gamepads, "HINT_BLOCKED_KEYS" with the first
/// jump and the first throw binding.
class BlockerHint : public engine::Component {
 public:
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  bool showing() const { return m_showing; }
  /// The text as last written.
  const std::string& text() const { return m_text; }
  /// Whether the ninja stands blocked now (what the hint waits on).
  static bool NinjaBlocked(const Ninja& ninja);

 private:
  void Show(bool on);
  std::string HintText() const;

  engine::SceneRef<engine::GameObject> m_bubble{this, "bubble", "Bubble"};
  engine::SceneRef<engine::Text> m_label{this, "label", "Bubble/Label"};
  float m_delay = 1.0f;
  engine::Vec2 m_headOffset{0.0f, 0.32f};
  float m_blockedFor = 0.0f;
  // The bubble's height for one line of text (0.6 of the template's two-line height).
  float m_oneLineHeight = 0.0f;
  bool m_showing = false;
  std::string m_text;
  // What the text was written for: the device and the bindings' version.
  engine::InputDevice m_device = engine::InputDevice::Touch;
  int m_bindingsVersion = -1;
};
