/*
 * Reads the ninja off the touched object itself; a damage box whose own ninja pointer is null also
 * gives null.
 */
#include "player/NinjaLookup.h"

#include "engine/core/GameObject.h"
#include "player/Ninja.h"
#include "player/NinjaDamageBox.h"

Ninja* NinjaLookup::DamageBoxNinja(const engine::GameObject& other) {
  auto* box = other.GetComponent<NinjaDamageBox>();
  return box ? box->ninja : nullptr;
}

Ninja* NinjaLookup::BodyNinja(const engine::GameObject& other) { return other.GetComponent<Ninja>(); }
