/*
 * Ties a name string to each component class of the ninja, its weapons and its pick-ups. The order
 * of the calls carries no dependency within this function.
 */
#include "player/RegisterPlayerComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "player/GoldPickup.h"
#include "player/MagnetPickup.h"
#include "player/MagnetPowerUpEffect.h"
#include "player/Ninja.h"
#include "player/NinjaDamageBox.h"
#include "player/NinjaDeathBox.h"
#include "player/NinjaInit.h"
#include "player/NinjaInput.h"
#include "player/NinjaWinAnimation.h"
#include "player/PlainShuriken.h"
#include "player/SeekerPickup.h"
#include "player/Shuriken.h"
#include "player/ShurikenMeter.h"
#include "player/ShurikenTrail.h"
#include "player/SlideMeter.h"
#include "player/SwipeDetector.h"

// The string is the key, separate from the C++ class name. Renaming a class needs no change to its
// string, but changing the string breaks whatever asks for the old one.
void RegisterPlayerComponents() {
  engine::ComponentRegistry::Register<Ninja>("Ninja");
  engine::ComponentRegistry::Register<NinjaInput>("NinjaInput");
  engine::ComponentRegistry::Register<SwipeDetector>("SwipeDetector");
  engine::ComponentRegistry::Register<ShurikenMeter>("ShurikenMeter");
  engine::ComponentRegistry::Register<SlideMeter>("SlideMeter");
  engine::ComponentRegistry::Register<MagnetPowerUpEffect>("MagnetPowerUpEffect");
  // NinjaLookup::DamageBoxNinja reaches the ninja through this component.
  engine::ComponentRegistry::Register<NinjaDamageBox>("NinjaDamageBox");
  engine::ComponentRegistry::Register<NinjaDeathBox>("NinjaDeathBox");
  engine::ComponentRegistry::Register<NinjaInit>("NinjaInit");
  engine::ComponentRegistry::Register<NinjaWinAnimation>("NinjaWinAnimation");
  engine::ComponentRegistry::Register<PlainShuriken>("PlainShuriken");
  // The weapon and the pick-ups.
  engine::ComponentRegistry::Register<Shuriken>("Shuriken");
  // Shuriken::Update looks for this component on the pieces it spawns and hands it the tail sprite
  // of the design in use.
  engine::ComponentRegistry::Register<ShurikenTrail>("ShurikenTrail");
  // The concrete pick-ups are registered but not their base Pickup, which has pure virtual methods
  // and cannot be created.
  engine::ComponentRegistry::Register<GoldPickup>("GoldPickup");
  engine::ComponentRegistry::Register<MagnetPickup>("MagnetPickup");
  engine::ComponentRegistry::Register<SeekerPickup>("SeekerPickup");
}
