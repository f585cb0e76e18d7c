/*
 * Moves a rigid body to an end point with a tween, started by the ninja's body. The end point and
 * trigger width can come from the template or from a level section; SetEnd and SetTriggerWidth
 * hold them back while the child they belong to is not there, and Awake applies them. OnSpawn
 * rearms a one-way mover, and OnDespawn stops the tween.
 */
#include "objects/MovingObject.h"

#include "engine/assets/Fields.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "level/PhysicsLayers.h"
#include "level/SectionItemReader.h"
#include "level/SectionItemWriter.h"

void MovingObject::Deserialize(const engine::Fields& fields) {
  fields.Get("loopCount", loopCount);
  fields.Get("duration", duration);
  fields.Get("delay", delay);
  fields.Get("pingPongLoop", pingPongLoop);
  if (fields.Has("easingType")) easingType.Deserialize(fields.Child("easingType"));
  // Starting from the present position lets a template give one coordinate alone: an end point at
  // (3, 2) with only "endx" 5 goes to (5, 2).
  engine::Vec2 end = endPoint ? endPoint->localPosition() : engine::Vec2{};
  const bool hasX = fields.Get("endx", end.x);
  const bool hasY = fields.Get("endy", end.y);
  if (hasX || hasY) SetEnd(end);
  float w = -1.0f;
  if (fields.Get("trigw", w)) SetTriggerWidth(w);
}

void MovingObject::Awake() {
  // Negative means nothing is pending, so a width of 0 still counts.
  if (m_pendingTriggerWidth >= 0.0f) SetTriggerWidth(m_pendingTriggerWidth);
  if (m_hasPendingEnd) SetEnd(m_pendingEnd);
}

void MovingObject::SetTriggerWidth(float width) {
  if (!startTrigger) {
    m_pendingTriggerWidth = width;
    return;
  }
  // Only the width changes; the height stays as the template set it.
  startTrigger->SetSize({width, startTrigger->size().y});
}

void MovingObject::SetEnd(engine::Vec2 local) {
  if (!endPoint) {
    m_hasPendingEnd = true;
    m_pendingEnd = local;
    return;
  }
  endPoint->SetLocalPosition(local);
}

engine::GameObject& MovingObject::Save(SectionItemWriter& document) {
  engine::GameObject& go = LevelItem::Save(document);
  const engine::Vec2 end = endPoint ? endPoint->localPosition() : engine::Vec2{};
  document.WriteDouble("endx", end.x);
  document.WriteDouble("endy", end.y);
  document.WriteInt("loop", loopCount);
  document.WriteDouble("duration", duration);
  document.WriteDouble("delay", delay);
  document.WriteDouble("trigw", startTrigger ? startTrigger->size().x : 0.0f);
  document.WriteInt("looptype", pingPongLoop ? 1 : 0);
  return go;
}

void MovingObject::Load(const SectionItemReader& document, engine::Vec2 offset) {
  LevelItem::Load(document, offset);
  const float x = document.ReadFloat("endx");
  const float y = document.ReadFloat("endy");
  SetEnd({x, y});
  loopCount = document.ReadInt("loop");
  duration = document.ReadFloat("duration");
  delay = document.ReadFloat("delay");
  SetTriggerWidth(document.ReadFloat("trigw"));
  pingPongLoop = document.ReadBool("looptype");
}

void MovingObject::OnSpawn(std::span<LevelItem* const> items) {
  LevelItem::OnSpawn(items);
  movedThisSpawn = false;
}

void MovingObject::OnDespawn() {
  LevelItem::OnDespawn();
  m_tween.Stop(false);
}

void MovingObject::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().layer() == PhysicsLayer::NinjaBody && !TweenRunning()) StartMovement();
}

void MovingObject::StartMovement() {
  // A ping-pong mover may start again in the same spawn, a one-way mover may not.
  if (!pingPongLoop && movedThisSpawn) return;
  m_tween.Stop(false);
  if (!m_rigidbody || !endPoint) return;
  // The callbacks capture the body itself and not this item.
  engine::Rigidbody2D* body = m_rigidbody;
  // The target is read once, here, so an end point that moves later does not shift it.
  m_tween = engine::Tween::PhysicsPosition(
      body->gameObject(), [body] { return body->position(); }, [body](engine::Vec2 p) { body->MovePosition(p); },
      endPoint->position(), duration);
  m_tween.SetDelay(delay)
      .SetEase(easingType.function())
      .SetLoops(pingPongLoop ? engine::LoopType::PingPong : engine::LoopType::None, loopCount);
  // Set only once a tween exists: a call that returned for lack of a body or end point does not
  // use up the one-way trip.
  movedThisSpawn = true;
}
