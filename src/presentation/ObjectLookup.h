// Small lookups the level objects, pick-ups and effects share: pooled spawns and the camera
// shake (the ninja behind a collider: NinjaLookup).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class ObjectLookup {
 public:
  /// Spawns a template from the object pool at a world position; null for an empty name, a
  /// missing template or no pool.
  static engine::GameObject* Spawn(std::string_view templateName, engine::Vec2 position, float rotation = 0.0f);
  /// Returns a pooled object to the pool (destroys one the pool did not make).
  static void Despawn(engine::GameObject& object);
  /// The level's shake for breaking objects: range 0.03 on each axis for 0.3 s of game time.
  static void ShakeCamera();
  /// Whether the box touches the main camera's view (false without a camera).
  static bool InView(const engine::Rect& worldBox);
};
