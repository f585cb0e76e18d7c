// A clickable UI control: tints its graphic while pressed or disabled and calls its listeners
// when a touch begins and ends on it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Listeners.h"

namespace engine {

class Graphic;

/// Template fields: "interactable" (default true), "normalColor", "pressedColor",
/// "disabledColor" (tints multiplied into the target graphic), "onClick": a list of
/// {"target": "Root/Path/To/Object", "message": "Name"} — at a click each named object
/// (this object when "target" is empty or missing) receives the named message. The target
/// graphic is the first Graphic on this object.
class Button : public Component {
 public:
  using ListenerId = Listeners<>::Id;

  void Deserialize(const Fields& fields) override;
  void Awake() override;
  void OnDisable() override;

  bool interactable() const { return m_interactable; }
  void SetInteractable(bool on);

  /// Listeners run in the order added; one may add or remove listeners while running.
  ListenerId AddListener(std::function<void()> f) { return m_onClick.Add(std::move(f)); }
  /// Adds `f` unless a listener was already added under `key`: an owner that asks more than
  /// once, or several copies of one kind of owner sharing a key, give the button one listener.
  /// Returns whether it was added.
  bool AddListenerOnce(const void* key, std::function<void()> f);
  void RemoveListener(ListenerId id);
  void RemoveAllListeners();
  size_t listenerCount() const { return m_onClick.size(); }

  /// Delivers a click now (the event system calls this; scripts may too). Nothing happens
  /// unless the button is interactable and active.
  void Click();

  /// The pressed look, set by the event system while a touch holds the button.
  void SetPressed(bool pressed);
  bool pressed() const { return m_pressed; }

  Graphic* targetGraphic() const { return m_target; }
  void SetTargetGraphic(Graphic* g);

 private:
  struct MessageBinding {
    std::string target;
    std::string message;
  };
  void ApplyTint();

  bool m_interactable = true;
  bool m_pressed = false;
  Color m_normalColor = Color::White();
  Color m_pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color m_disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Graphic* m_target = nullptr;
  Listeners<> m_onClick;
  std::vector<MessageBinding> m_messages;
  struct KeyedListener {
    const void* key;
    ListenerId id;
  };
  std::vector<KeyedListener> m_keyed;
};

}  // namespace engine
