// Shows the backdrop of the mission type behind the level: a background and its parallax
// layers, created as children of the camera.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "presentation/BackgroundResources.h"

namespace engine {
class Transform;
}

/// Scene component (one instance, on the camera). Template fields: the six backdrops
/// "templeBackground", "bambooBackground", "fujiBackground", "villageBackground",
/// "forestBackground", "gardensBackground" (each a BackgroundResources object). Shows the
/// temple backdrop from creation. Backdrop objects are created and destroyed, not pooled.
/// After each frame the backdrop is scaled (never below its own size) to cover the camera's
/// whole view and "coverMargin" (world units, default 0.05: more than any camera shake) beyond
/// it on every side: the background in both directions, each parallax layer to the view's height
/// (its three pieces already span the width), so no window shape shows the clear colour.
class BackgroundManager : public engine::Component {
 public:
  static constexpr std::string_view kFolder = "_Backgrounds/";
  static inline BackgroundManager* instance = nullptr;

  engine::Transform* mainCameraTransform = nullptr;
  BackgroundResources templeBackground;
  BackgroundResources bambooBackground;
  BackgroundResources fujiBackground;
  BackgroundResources villageBackground;
  BackgroundResources forestBackground;
  BackgroundResources gardensBackground;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  float coverMargin = 0.05f;

  static void SetTempleBackground();
  static void SetBambooBackground();
  static void SetFujiBackground();
  static void SetVillageBackground();
  static void SetForestBackground();
  static void SetGardenBackground();

  /// The objects of the current backdrop (none when not created).
  engine::GameObject* background() const;
  engine::GameObject* layer(int i) const;

 private:
  void SetBackground(const BackgroundResources& resources);
  engine::GameObject* Create(const std::string& name);
  /// Scales the current backdrop to cover the camera's view (see the class comment).
  void FitToView();

  engine::ObjectId go_background;
  engine::ObjectId go_layer1;
  engine::ObjectId go_layer2;
  engine::ObjectId go_layer3;
  // The sizes the backdrop's pictures have unscaled (world units), taken when it is created.
  engine::Vec2 m_backgroundSize{};
  float m_layerHeight[3] = {0.0f, 0.0f, 0.0f};
};
