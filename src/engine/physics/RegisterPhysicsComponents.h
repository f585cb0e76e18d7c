// Registers the physics components under their data names; the app calls it at start-up.
#pragma once

namespace engine {

/// "Rigidbody2D", "BoxCollider2D", "CircleCollider2D".
void RegisterPhysicsComponents();

}  // namespace engine
