/*
 * Runs the ground cannon's firing cycle and stores its settings. A touch by the ninja's body
 * starts FireRoutine, which repeats fuse, shot and delay until the removal stops it. The pause
 * zone sets pauseFiring from outside, and the routine reads it between waits.
 */
#include "objects/Cannon.h"

#include "engine/assets/Fields.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "level/PhysicsLayers.h"
#include "level/SectionItemReader.h"
#include "level/SectionItemWriter.h"
#include "presentation/HXSpriteAnimator.h"

void Cannon::Deserialize(const engine::Fields& fields) {
  fields.Get("fuseTime", fuseTime);
  fields.Get("fireDelay", fireDelay);
  float w = -1.0f;
  if (fields.Get("trigw", w)) SetTriggerWidth(w);
}

void Cannon::Awake() {
  // A negative value means no width is waiting, so a width of 0 is still applied.
  if (m_pendingTriggerWidth >= 0.0f) SetTriggerWidth(m_pendingTriggerWidth);
  if (m_igniteAnimator) m_igniteAnimator->gameObject().SetActive(false);
  HideFlash();
}

// A width that arrives before startTrigger resolves is parked here for Awake; the trigger's height
// is kept.
void Cannon::SetTriggerWidth(float width) {
  if (!startTrigger) {
    m_pendingTriggerWidth = width;
    return;
  }
  startTrigger->SetSize({width, startTrigger->size().y});
}

engine::GameObject& Cannon::Save(SectionItemWriter& document) {
  engine::GameObject& go = LevelItem::Save(document);
  document.WriteDouble("fuseTime", fuseTime);
  document.WriteDouble("fireDelay", fireDelay);
  document.WriteDouble("trigw", startTrigger ? startTrigger->size().x : 0.0f);
  return go;
}

void Cannon::Load(const SectionItemReader& document, engine::Vec2 offset) {
  LevelItem::Load(document, offset);
  fuseTime = document.ReadFloat("fuseTime");
  fireDelay = document.ReadFloat("fireDelay");
  SetTriggerWidth(document.ReadFloat("trigw"));
}

void Cannon::OnSpawn(std::span<LevelItem* const> items) {
  LevelItem::OnSpawn(items);
  if (m_igniteAnimator) m_igniteAnimator->gameObject().SetActive(false);
  HideFlash();
}

void Cannon::OnDespawn() {
  LevelItem::OnDespawn();
  StopFiring();
}

void Cannon::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().layer() == PhysicsLayer::NinjaBody) FireCannon();
}

engine::Routine Cannon::FireRoutine() {
  for (;;) {
    // The flag is polled once per fireDelay, so with a delay of 3 the cannon may take up to 3
    // seconds to notice that the ninja has left the zone.
    if (pauseFiring) {
      co_await engine::WaitForSeconds{fireDelay};
      continue;
    }
    if (m_igniteAnimator) {
      m_igniteAnimator->gameObject().SetActive(true);
      m_igniteAnimator->PlayAnim("cannon_ignite", false);
    }
    co_await engine::WaitForSeconds{fuseTime};
    if (m_igniteAnimator) {
      m_igniteAnimator->PlayAnim("", false);
      m_igniteAnimator->gameObject().SetActive(false);
    }
    // Checked again because the flag can change while the fuse burns. With the defaults of 1 and
    // 3, balls leave about 1, 5 and 9 seconds after the touch.
    if (!pauseFiring) Shoot("cannon", false);
    co_await engine::WaitForSeconds{fireDelay};
  }
}
