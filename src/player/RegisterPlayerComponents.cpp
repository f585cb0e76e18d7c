#include "player/RegisterPlayerComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "player/MagnetPowerUpEffect.h"
#include "player/Ninja.h"
#include "player/NinjaDamageBox.h"
#include "player/NinjaDeathBox.h"
#include "player/NinjaInit.h"
#include "player/NinjaInput.h"
#include "player/NinjaWinAnimation.h"
#include "player/PlainShuriken.h"
#include "player/ShurikenMeter.h"
#include "player/SlideMeter.h"
#include "player/SwipeDetector.h"

void RegisterPlayerComponents() {
  engine::ComponentRegistry::Register<Ninja>("Ninja");
  engine::ComponentRegistry::Register<NinjaInput>("NinjaInput");
  engine::ComponentRegistry::Register<SwipeDetector>("SwipeDetector");
  engine::ComponentRegistry::Register<ShurikenMeter>("ShurikenMeter");
  engine::ComponentRegistry::Register<SlideMeter>("SlideMeter");
  engine::ComponentRegistry::Register<MagnetPowerUpEffect>("MagnetPowerUpEffect");
  engine::ComponentRegistry::Register<NinjaDamageBox>("NinjaDamageBox");
  engine::ComponentRegistry::Register<NinjaDeathBox>("NinjaDeathBox");
  engine::ComponentRegistry::Register<NinjaInit>("NinjaInit");
  engine::ComponentRegistry::Register<NinjaWinAnimation>("NinjaWinAnimation");
  engine::ComponentRegistry::Register<PlainShuriken>("PlainShuriken");
}
