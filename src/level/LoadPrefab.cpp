/*
 * Instantiates a template on waking and makes the result a sibling of this object; an empty name
 * or a failed instantiation adds nothing.
 */
#include "level/LoadPrefab.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"

void LoadPrefab::Deserialize(const engine::Fields& fields) {
  fields.Get("prefab", prefab);
  fields.Get("deactivateOnLoad", deactivateOnLoad);
}

void LoadPrefab::Awake() {
  if (prefab.empty()) return;
  engine::GameObject* go = engine::Templates::Instantiate(world(), prefab, transform().position());
  if (!go) return;
  go->transform().SetParent(transform().parent(), true);
  if (deactivateOnLoad) go->SetActive(false);
}
