/*
 * Instantiates the named template once, in Start, at this object's position and with zero as the
 * last argument; an empty name is logged and creates nothing.
 */
#include "player/NinjaInit.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

void NinjaInit::Deserialize(const engine::Fields& fields) { fields.Get("ninjaPrefab", ninjaPrefab); }

void NinjaInit::Start() {
  if (ninjaPrefab.empty()) {
    engine::Log::Errorf("NinjaInit on '{}': no ninjaPrefab set; no ninja created", gameObject().name());
    return;
  }
  engine::Templates::Instantiate(world(), ninjaPrefab, transform().position(), 0.0f);
}
