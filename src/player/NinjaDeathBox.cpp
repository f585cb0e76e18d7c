/*
 * Ends the run when a collider on one of the mask's layers enters the trigger. The Ninja must sit
 * on that collider's own object; parents are not searched, so other colliders are ignored.
 */
#include "player/NinjaDeathBox.h"

#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "player/Ninja.h"
#include "progress/PlayerMissionData.h"

void NinjaDeathBox::Deserialize(const engine::Fields& fields) { fields.GetLayerMask("m_NinjaLayer", m_NinjaLayer); }

void NinjaDeathBox::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!engine::LayerMask::Contains(m_NinjaLayer, other.gameObject().layer())) return;
  Ninja* ninja = other.gameObject().GetComponent<Ninja>();
  if (!ninja) return;
  PlayerMissionData::PlayerDamaged(true);
  ninja->GameOverLost();
}
