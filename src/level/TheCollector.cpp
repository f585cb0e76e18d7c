/*
 * Returns objects to the pool when they touch this trigger, choosing the way by the object's layer
 * and two masks read in Deserialize. Start can first move the collector to the screen's right
 * edge; without a main camera it stays where it was placed.
 */
#include "level/TheCollector.h"

#include "engine/assets/Fields.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "level/LevelItem.h"

void TheCollector::Deserialize(const engine::Fields& fields) {
  fields.Get("setToRightEdge", setToRightEdge);
  fields.GetLayerMask("m_ItemsToCollect", m_ItemsToCollect);
  fields.GetLayerMask("m_NonItemsToCollect", m_NonItemsToCollect);
}

void TheCollector::Start() {
  if (!setToRightEdge) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const float edge = camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()), 0.0f}).x;
  const auto* box = GetComponent<engine::BoxCollider2D>();
  // Slightly more than half the width, so a centred box starts just off screen: a box 2 wide is
  // shifted by 1.1, leaving 0.1 between it and the edge.
  const float halfWidth = box ? 0.55f * box->size().x : 0.0f;
  engine::Vec2 p = transform().localPosition();
  p.x = edge + halfWidth;
  transform().SetLocalPosition(p);
}

void TheCollector::OnTriggerEnter2D(engine::Collider2D& other) { Collect(other.gameObject()); }

void TheCollector::Collect(engine::GameObject& other) {
  const std::uint32_t bit = 1u << other.layer();
  if (m_ItemsToCollect & bit)
    if (auto* item = other.GetComponent<LevelItem>()) LevelItem::Despawn(item);
  if (m_NonItemsToCollect & bit)
    if (auto* pool = engine::ObjectPool::instance()) pool->Despawn(&other);
}
