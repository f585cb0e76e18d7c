/*
 * Ties three component classes to the string keys by which stored data asks for them, so the
 * strings must match that data.
 */
#include "game/RegisterGameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/LoadNinjaPrefab.h"

void RegisterGameComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<GameManager>("GameManager");
  ComponentRegistry::Register<LevelManager>("LevelManager");
  ComponentRegistry::Register<LoadNinjaPrefab>("LoadNinjaPrefab");
}
