// Routes the frame's touches to the UI: the top-most raycast target under a finger gets it, and
// a Button clicks when a touch begins and ends on it.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace engine {

class Button;
class Graphic;
class World;

/// Put one on a scene object; each frame, before other per-frame hooks, it takes the touches of
/// engine::Input. Later canvases (by sorting order) and later siblings are on top. A touch that
/// begins on a graphic without a button above it is taken by that graphic (nothing under it
/// is pressed). A touch clicks the button it began on if it also ends over that button. Then the
/// keys and gamepad buttons that move the focus over a menu's controls (KeyNavigation) and those
/// of the screens' main buttons (SubmitButton) are answered.
class UIEventSystem : public Component {
 public:
  ~UIEventSystem() override;
  void Awake() override;
  void OnDisable() override;
  void Update() override;
  int ExecutionOrder() const override { return -10000; }

  /// The event system of the current world, or nullptr.
  static UIEventSystem* current();

  /// Handles one touch (Update feeds every touch of Input here).
  void ProcessTouch(const Touch& touch);

  /// The top-most active raycast-target graphic under a screen point in this world.
  static Graphic* RaycastTop(const World& world, Vec2 screenPoint);
  /// Whether a screen point (pixels, bottom-left origin) is over a raycast-target graphic of
  /// the current world's UI, so game input can ignore touches that belong to the UI.
  static bool IsPointerOverUI(Vec2 screenPoint);
  /// The button a touch at this point would press, or nullptr.
  static Button* ButtonAt(const World& world, Vec2 screenPoint);

  /// An active UI object (under a canvas) by name, or by a '/' path from a root object.
  static GameObject* FindUIObject(const World& world, std::string_view nameOrPath);
  /// The centre of that object's screen rectangle, for scripted clicks.
  static std::optional<Vec2> ScreenCentreOf(const World& world, std::string_view nameOrPath);

 private:
  struct Press {
    int fingerId = -1;
    ObjectId button;
    bool held = false;
  };
  Press* FindPress(int fingerId);
  Button* Resolve(ObjectId id) const;

  static constexpr int kMaxPresses = 4;
  Press m_presses[kMaxPresses];
};

}  // namespace engine
