/*
 * Wraps the object pool and the main camera in static helpers that cope when either is absent, so
 * callers need no checks of their own.
 */
#include "presentation/ObjectLookup.h"

#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"

engine::GameObject* ObjectLookup::Spawn(std::string_view templateName, engine::Vec2 position, float rotation) {
  engine::ObjectPool* pool = engine::ObjectPool::instance();
  if (!pool || templateName.empty()) return nullptr;
  return pool->Spawn(templateName, position, rotation);
}

void ObjectLookup::Despawn(engine::GameObject& object) {
  // Without a pool the object is destroyed through its own world.
  if (engine::ObjectPool* pool = engine::ObjectPool::instance())
    pool->Despawn(&object);
  else
    object.world().Destroy(&object);
}

void ObjectLookup::ShakeCamera() {
  if (engine::Camera* cam = engine::Camera::main()) cam->Shake(0.03f, 0.3f);
}

bool ObjectLookup::InView(const engine::Rect& box) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  const engine::Rect v = cam->viewRect();
  // Edges that just touch count as in view: for a view from 0 to 10, a box starting at 10 passes
  // and one at 10.1 does not.
  return box.x <= v.x + v.w && box.x + box.w >= v.x && box.y <= v.y + v.h && box.y + box.h >= v.y;
}
