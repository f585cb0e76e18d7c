/*
 * Sorts touching objects by layer: spawn markers go to the current MissionRun, ground pieces back
 * to the pool.
 */
#include "level/TheCollectorGround.h"

#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/ObjectPool.h"
#include "level/LevelItem.h"
#include "level/MissionRun.h"

void TheCollectorGround::Deserialize(const engine::Fields& fields) {
  fields.GetLayerMask("m_SpawnGround", m_SpawnGround);
  fields.GetLayerMask("m_Ground", m_Ground);
}

void TheCollectorGround::OnTriggerEnter2D(engine::Collider2D& other) { Collect(other.gameObject()); }

void TheCollectorGround::Collect(engine::GameObject& other) {
  const std::uint32_t bit = 1u << other.layer();
  // The marker mask is tested first, so an object whose layer is in both masks only triggers
  // placement and is not despawned here.
  if (m_SpawnGround & bit) {
    MissionRun::Current().SectionMarkerReached(other);
  } else if ((m_Ground & bit) && other.GetComponent<LevelItem>()) {
    if (auto* pool = engine::ObjectPool::instance()) pool->Despawn(&other);
  }
}
