// Registers the ninja and its input components ("Ninja", "NinjaInput", "SwipeDetector",
// "ShurikenMeter", "SlideMeter", "MagnetPowerUpEffect", "NinjaDamageBox", "NinjaDeathBox",
// "NinjaInit", "NinjaWinAnimation", "PlainShuriken") with the component registry.
#pragma once

void RegisterPlayerComponents();
