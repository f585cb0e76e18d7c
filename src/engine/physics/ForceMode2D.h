// How Rigidbody2D::AddForce applies its vector.
#pragma once

namespace engine {

/// Force: a continuous force in newtons for the next physics step (velocity changes by
/// F * step / mass during that step). Impulse: a change of momentum applied at once
/// (velocity changes by F / mass immediately).
enum class ForceMode2D { Force, Impulse };

}  // namespace engine
