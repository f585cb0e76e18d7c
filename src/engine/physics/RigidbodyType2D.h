// How a rigid body takes part in the simulation.
#pragma once

namespace engine {

/// Dynamic bodies are moved by gravity, forces and collisions; kinematic bodies move only by
/// their velocity or MovePosition and push dynamic bodies aside; static bodies never move
/// unless their object is moved by code.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

}  // namespace engine
