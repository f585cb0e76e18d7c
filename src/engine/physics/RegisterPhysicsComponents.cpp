/*
 * Binds the rigid body and the two collider shapes to string literals in ComponentRegistry through
 * static calls; renaming a class leaves its registered name unchanged.
 */
#include "engine/physics/RegisterPhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void RegisterPhysicsComponents() {
  ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
  ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
  ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
}

}  // namespace engine
