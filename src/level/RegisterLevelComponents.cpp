/*
 * Ties each level component class to a string in the engine's component registry, so that data can
 * name the class.
 */
#include "level/RegisterLevelComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "level/ContinueSpawn.h"
#include "level/Ground.h"
#include "level/GroundLoadObject.h"
#include "level/GroundSkin.h"
#include "level/LevelItem.h"
#include "level/LoadPrefab.h"
#include "level/SpawnGround.h"
#include "level/TheCollector.h"
#include "level/TheCollectorGround.h"

void RegisterLevelComponents() {
  using engine::ComponentRegistry;
  // The strings are independent of the C++ names: renaming a class leaves existing data working,
  // while changing a string breaks data that uses it.
  ComponentRegistry::Register<LevelItem>("LevelItem");
  ComponentRegistry::Register<Ground>("Ground");
  ComponentRegistry::Register<GroundSkin>("GroundSkin");
  ComponentRegistry::Register<SpawnGround>("SpawnGround");
  ComponentRegistry::Register<ContinueSpawn>("ContinueSpawn");
  ComponentRegistry::Register<TheCollector>("TheCollector");
  ComponentRegistry::Register<TheCollectorGround>("TheCollectorGround");
  ComponentRegistry::Register<LoadPrefab>("LoadPrefab");
  ComponentRegistry::Register<GroundLoadObject>("GroundLoadObject");
}
