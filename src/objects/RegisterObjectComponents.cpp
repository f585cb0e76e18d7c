/*
 * Ties the component classes of the level objects to the names that templates use for them. Each
 * string is spelled like its class but is independent of it, so renaming a class does not change
 * the name, while changing a string breaks the templates that still use the old one. The calls
 * must have run before a template naming one of these components is built.
 */
#include "objects/RegisterObjectComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "objects/BreakableBridge.h"
#include "objects/BreakableObject.h"
#include "objects/Cannon.h"
#include "objects/CannonBall.h"
#include "objects/CannonFlying.h"
#include "objects/CannonPauseFireTrigger.h"
#include "objects/FlyingEnemy.h"
#include "objects/GoombaEnemy.h"
#include "objects/GoombaTurnTrigger.h"
#include "objects/Lantern.h"
#include "objects/LowBeam.h"
#include "objects/MovingLantern.h"
#include "objects/MovingObject.h"
#include "objects/MovingWoodPlatform.h"
#include "objects/MovingWoodProp.h"
#include "objects/Scroll.h"
#include "objects/Shrine.h"
#include "objects/ShrineDoor.h"
#include "objects/ShrineMissedTrigger.h"
#include "objects/Spike.h"
#include "objects/SpikeDeath.h"
#include "objects/StoneLantern.h"
#include "objects/TestEnemy.h"
#include "objects/WinGameTrigger.h"
#include "objects/WinStopCamera.h"

void RegisterObjectComponents() {
  using engine::ComponentRegistry;
  // Enemies.
  ComponentRegistry::Register<GoombaEnemy>("GoombaEnemy");
  // Registered apart from the enemy because it sits on a child trigger and finds its GoombaEnemy
  // up the hierarchy.
  ComponentRegistry::Register<GoombaTurnTrigger>("GoombaTurnTrigger");
  ComponentRegistry::Register<FlyingEnemy>("FlyingEnemy");
  ComponentRegistry::Register<TestEnemy>("TestEnemy");
  ComponentRegistry::Register<LowBeam>("LowBeam");
  // Cannons.
  ComponentRegistry::Register<Cannon>("Cannon");
  ComponentRegistry::Register<CannonPauseFireTrigger>("CannonPauseFireTrigger");
  ComponentRegistry::Register<CannonFlying>("CannonFlying");
  ComponentRegistry::Register<CannonBall>("CannonBall");
  // Mission objects and breakable scenery.
  ComponentRegistry::Register<BreakableObject>("BreakableObject");
  // A derived class needs its own entry even where, as here, it changes little more than the break
  // sound.
  ComponentRegistry::Register<StoneLantern>("StoneLantern");
  ComponentRegistry::Register<Lantern>("Lantern");
  ComponentRegistry::Register<BreakableBridge>("BreakableBridge");
  ComponentRegistry::Register<Scroll>("Scroll");
  ComponentRegistry::Register<Shrine>("Shrine");
  // The door and the missed trigger are components of child triggers; both work on the Shrine
  // above them.
  ComponentRegistry::Register<ShrineDoor>("ShrineDoor");
  ComponentRegistry::Register<ShrineMissedTrigger>("ShrineMissedTrigger");
  ComponentRegistry::Register<WinGameTrigger>("WinGameTrigger");
  ComponentRegistry::Register<WinStopCamera>("WinStopCamera");
  // Moving objects and hazards.
  ComponentRegistry::Register<MovingObject>("MovingObject");
  // Adds no code to MovingObject, yet templates can name it only through this entry.
  ComponentRegistry::Register<MovingWoodPlatform>("MovingWoodPlatform");
  ComponentRegistry::Register<MovingWoodProp>("MovingWoodProp");
  ComponentRegistry::Register<MovingLantern>("MovingLantern");
  ComponentRegistry::Register<Spike>("Spike");
  // Goes on the solid collider and does the damage, while Spike only picks the sprite.
  ComponentRegistry::Register<SpikeDeath>("SpikeDeath");
}
