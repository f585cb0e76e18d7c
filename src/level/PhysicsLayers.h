// The physics layers the code names, one number each. assets/Physics/Layers.json gives the same
// numbers their names and says which pairs meet; templates and scenes name layers by number too.
// A content test checks every number here against its name in Layers.json.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace PhysicsLayer {

inline constexpr int Ground = 8;
/// The ninja's shurikens.
inline constexpr int Shuriken = 9;
inline constexpr int SpawnGround = 10;
inline constexpr int Enemy = 11;
inline constexpr int LevelTrigger = 12;
/// The ninja's body.
inline constexpr int NinjaBody = 13;
/// The ninja's damage trigger; it also collects gold, scrolls and power-ups.
inline constexpr int NinjaDamage = 14;
inline constexpr int Pickup = 15;
inline constexpr int Collector = 16;
inline constexpr int Effect = 17;
inline constexpr int SolidPart = 18;
/// Ground on which the ninja counts as grounded whatever its vertical speed.
inline constexpr int GroundAnyVelocity = 19;
inline constexpr int CannonBall = 20;
inline constexpr int NinjaSensor = 21;
inline constexpr int EnemyTurn = 22;
inline constexpr int Obstacle = 23;

/// The layer's bit in a layer mask.
constexpr std::uint32_t Bit(int layer) { return 1u << layer; }

struct Named {
  std::string_view name;
  int layer;
};
/// Every layer above under its name in Layers.json.
inline constexpr std::array<Named, 16> kNamed = {{
    {"Ground", Ground},
    {"Shuriken", Shuriken},
    {"SpawnGround", SpawnGround},
    {"Enemy", Enemy},
    {"LevelTrigger", LevelTrigger},
    {"NinjaBody", NinjaBody},
    {"NinjaDamage", NinjaDamage},
    {"Pickup", Pickup},
    {"Collector", Collector},
    {"Effect", Effect},
    {"SolidPart", SolidPart},
    {"GroundAnyVelocity", GroundAnyVelocity},
    {"CannonBall", CannonBall},
    {"NinjaSensor", NinjaSensor},
    {"EnemyTurn", EnemyTurn},
    {"Obstacle", Obstacle},
}};

}  // namespace PhysicsLayer
