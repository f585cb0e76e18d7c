/*
 * Spawns a pooled object, named in data, at this object's place.
 */
#include "level/GroundLoadObject.h"

#include "engine/assets/Fields.h"
#include "engine/pool/ObjectPool.h"
#include "level/GroundSkin.h"

void GroundLoadObject::Deserialize(const engine::Fields& fields) { fields.Get("loadObject", loadObject); }

engine::GameObject* GroundLoadObject::LoadObject() {
  auto* pool = engine::ObjectPool::instance();
  // No pool or no name gives nullptr, so callers must check the result, as they must for a failed
  // spawn.
  if (!pool || loadObject.empty()) return nullptr;
  engine::GameObject* go = pool->Spawn(loadObject, transform().position(), transform().rotation());
  if (go)
    if (auto* skin = go->GetComponent<GroundSkin>()) skin->Apply();
  return go;
}
