/*
 * Instantiates the ninja template on waking and leaves its id with LevelManager, if there is one,
 * so the inactive object can be found later.
 */
#include "level/LoadNinjaPrefab.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "game/LevelManager.h"

void LoadNinjaPrefab::Deserialize(const engine::Fields& fields) { fields.Get("ninjaPrefab", ninjaPrefab); }

void LoadNinjaPrefab::Awake() {
  if (ninjaPrefab.empty()) return;
  engine::GameObject* go =
      engine::Templates::Instantiate(world(), ninjaPrefab, transform().position(), transform().rotation());
  if (!go) return;
  if (LevelManager* lm = LevelManager::instance) lm->ninjaObject = go->id();
  // Gives the ninja this object's local coordinates, replacing the position it was instantiated
  // at.
  go->transform().SetLocalPosition(transform().localPosition());
  // Frozen until a run starts: the ninja's object stays inactive.
  go->SetActive(false);
}
