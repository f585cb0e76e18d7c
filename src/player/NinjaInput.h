// Turns swipes and touches (and, on desktop, keys and gamepad buttons) into the class-wide input
// value the ninja polls at each physics step, and the attack flag.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "player/InputAction.h"
#include "player/NinjaInputState.h"
#include "player/SwipeDetectScreen.h"
#include "player/SwipeDirection.h"

class SwipeDetector;

/// On the ninja's object. The level loader sets swipeDetector and calls Init() after creating
/// the ninja. Values are written in the per-frame call; a value written and reset within one
/// frame is never seen by the ninja. A key press is kept until a physics step has run after it
/// was written (while the game runs), so a tap shorter than a step still reaches the ninja.
///
/// Desktop conveniences feed the same values with the same meaning: a jump key held is a finger
/// held after a tap, a slide key held is a finger held after a down swipe, a fire key held is a
/// finger held on the fire area. Template fields "jumpKeys", "slideKeys", "fireKeys",
/// "pauseKeys" (SDL key names) and "jumpButtons", "slideButtons", "fireButtons", "pauseButtons"
/// (gamepad button names) replace the defaults. The pause keys and buttons count as the back
/// key (engine::Input's back aliases) while this component exists.
///
/// Each action has kKeySlots key slots and kButtonSlots gamepad-button slots; an empty name is
/// an empty slot. The player rebinds or clears one slot at a time (Rebind, ClearSlot); the
/// choices are kept in the preferences, one name per slot ("BIND_KEY_JUMP_1" .. "_3",
/// "BIND_PAD_JUMP_1" .. "_2", "" for a cleared slot), and read back at creation over the
/// template's values. A preferences file of the older form ("BIND_KEY_JUMP" holding the one key
/// the action had) still loads: that key in the first slot, the others empty.
class NinjaInput : public engine::Component {
 public:
  static inline NinjaInputState inputState = NinjaInputState::NONE;
  static inline bool attackPressed = false;
  /// Finger of the last completed swipe, -1 for none.
  static inline int swipeTouchID = -1;
  /// Finger holding the fire area, -1 for none.
  static inline int attackInput = -1;
  static inline NinjaInput* _instance = nullptr;

  SwipeDetector* swipeDetector = nullptr;
  SwipeDetectScreen swipeDetectScreen = SwipeDetectScreen::Left;

  static constexpr int kKeySlots = 3;
  static constexpr int kButtonSlots = 2;
  static constexpr int SlotCount(bool gamepad) { return gamepad ? kButtonSlots : kKeySlots; }

  // Always exactly kKeySlots (kButtonSlots) entries; "" is an empty slot.
  std::vector<std::string> jumpKeys{"Up", "W", "Space"};
  std::vector<std::string> slideKeys{"Down", "S", ""};
  std::vector<std::string> fireKeys{"Right", "D", "Return"};
  std::vector<std::string> jumpButtons{"A", ""};
  std::vector<std::string> slideButtons{"B", "DPadDown"};
  std::vector<std::string> fireButtons{"X", "RightTrigger"};
  std::vector<std::string> pauseKeys{"P", "", ""};
  std::vector<std::string> pauseButtons{"Start", ""};

  /// How a rebinding ended. Taken: another action has that key or button; Reserved: Escape
  /// (the back key, which also cancels a prompt) and F11 (the window switch); Unknown: not a
  /// name SDL or the gamepad knows, or a slot out of range; LastBinding: clearing would leave
  /// the action with no key (gamepad: no button) at all.
  enum class RebindResult { Done, Taken, Reserved, Unknown, LastBinding };

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  /// Subscribes to the detector's swipes (swipeDetector, or `detector` when given), clears the
  /// class-wide values and sets the Left scheme here and on the detector.
  void Init(SwipeDetector* detector = nullptr);
  /// Sets the scheme here and on the detector; takes effect at once.
  void SetSwipeType(SwipeDetectScreen type);
  /// A fire swipe is being held or the fire area is touched.
  static bool IsInputAttacking();
  /// The swipe handler.
  void Swipe(SwipeDirection direction, int fingerID);

  /// Whether a touch that started at screen x began in the fire area of the scheme.
  static bool IsAttackScreenSide(SwipeDetectScreen scheme, float startX, float screenWidth);

  std::vector<std::string>& KeysOf(InputAction action);
  const std::vector<std::string>& KeysOf(InputAction action) const;
  std::vector<std::string>& ButtonsOf(InputAction action);
  const std::vector<std::string>& ButtonsOf(InputAction action) const;
  /// Puts `name` in one key (gamepad: button) slot of the action, at once and in the
  /// preferences; the action's other slots keep theirs (a slot of the same action that held
  /// the name is emptied, so a name is bound once). When refused nothing changes; for Taken,
  /// `takenBy` gets the other action.
  RebindResult Rebind(InputAction action, bool gamepad, int slot, const std::string& name,
                      InputAction* takenBy = nullptr);
  /// Empties one slot, unless it holds the action's last key (button): LastBinding.
  RebindResult ClearSlot(InputAction action, bool gamepad, int slot);
  /// Back to the template's bindings; the stored choices are forgotten.
  void ResetBindings();
  /// The preference key of one slot (0-based): "BIND_KEY_JUMP_1", "BIND_PAD_FIRE_2".
  static std::string BindingPreferenceKey(InputAction action, bool gamepad, int slot);
  /// The key of the older one-name form: "BIND_KEY_JUMP", "BIND_PAD_JUMP".
  static std::string LegacyBindingPreferenceKey(InputAction action, bool gamepad);
  /// Counts every change of any binding (load, rebind, clear, reset), so what shows bindings
  /// can tell when to redraw.
  static int bindingsVersion() { return s_bindingsVersion; }
  /// Nothing pressed, no finger followed and no binding change counted, as a fresh process
  /// starts (the process-wide reset; the component went with its scene).
  static void ResetProcessState() {
    inputState = NinjaInputState::NONE;
    attackPressed = false;
    swipeTouchID = attackInput = -1;
    _instance = nullptr;
    s_bindingsVersion = 0;
  }

 private:
  void TouchPass();
  void KeyPass();
  static bool AnyKey(const std::vector<std::string>& keys, bool (*test)(std::string_view));
  /// Reads the stored choices over the current bindings; a stored name that is not a key or
  /// button is reported and the slot keeps its value.
  void LoadBindings();
  /// Writes every slot of the action's keys (buttons) and drops the older one-name key.
  void StoreBindings(InputAction action, bool gamepad) const;
  /// Makes every list exactly its slot count (a template may list fewer).
  void PadSlots();
  void ApplyBackAliases() const;

  static inline int s_bindingsVersion = 0;

  std::vector<std::string> m_templateKeys[4], m_templateButtons[4];

  SwipeDetector* m_subscribedTo = nullptr;
  /// The detector's object: when the scene is torn down it may be released first, and then
  /// there is nothing left to unsubscribe from.
  engine::ObjectId m_subscribedToObject;
  int m_subscription = 0;
  // The value the keys and buttons produced, kept while its key is held.
  NinjaInputState m_keyState = NinjaInputState::NONE;
  // The fixed-step clock when m_keyState last reached inputState.
  double m_keyStatePublishedAt = -1.0;
  bool m_keyFiring = false;
};
