/*
 * Ties each services component class to the name under which the component registry knows it.
 */
#include "services/RegisterServicesComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "services/AnalyticsManager.h"
#include "services/LocalGamesServiceFlush.h"
#include "services/MusicManager.h"
#include "services/PlatformSpecific.h"
#include "services/SocialButtonLogin.h"
#include "services/SoundEffects.h"
#include "services/UISounds.h"

void RegisterServicesComponents() {
  // The string is independent of the class name: renaming a class needs no change to it, while
  // changing the string breaks templates that use the old name. A new component needs its include
  // and a line here.
  engine::ComponentRegistry::Register<SoundEffects>("SoundEffects");
  engine::ComponentRegistry::Register<MusicManager>("MusicManager");
  engine::ComponentRegistry::Register<UISounds>("UISounds");
  engine::ComponentRegistry::Register<AnalyticsManager>("AnalyticsManager");
  engine::ComponentRegistry::Register<SocialButtonLogin>("SocialButtonLogin");
  engine::ComponentRegistry::Register<LocalGamesServiceFlush>("LocalGamesServiceFlush");
  engine::ComponentRegistry::Register<PlatformSpecific>("PlatformSpecific");
}
