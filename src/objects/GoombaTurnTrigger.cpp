/*
 * Turns the enemy round when something on an obstacle layer touches this trigger, then ignores
 * touches until Update has counted delayTime down.
 */
#include "objects/GoombaTurnTrigger.h"

#include "engine/assets/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "objects/GoombaEnemy.h"

void GoombaTurnTrigger::Deserialize(const engine::Fields& fields) {
  fields.GetLayerMask("m_TurnObjects", m_TurnObjects);
}

void GoombaTurnTrigger::Awake() {
  if (!goomba) goomba = gameObject().GetComponentInParent<GoombaEnemy>();
}

void GoombaTurnTrigger::OnTriggerEnter2D(engine::Collider2D& other) { Touch(other); }
// Staying in contact counts too, so an enemy still pressed against an obstacle turns again once
// the second is over.
void GoombaTurnTrigger::OnTriggerStay2D(engine::Collider2D& other) { Touch(other); }

void GoombaTurnTrigger::Touch(engine::Collider2D& other) {
  if (!engine::LayerMask::Contains(m_TurnObjects, other.gameObject().layer()) || !canSwitchDir) return;
  delayTime = 1.0f;
  canSwitchDir = false;
  if (goomba) goomba->SwitchDirection();
}

void GoombaTurnTrigger::Update() {
  // Zero or less means no countdown is running.
  if (!(delayTime > 0.0f)) return;
  delayTime -= engine::Time::deltaTime;
  if (delayTime <= 0.0f) canSwitchDir = true;
}
