// A collector area behind the view: level objects that reach it go back to the object pool.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

class TheCollector : public engine::Component {
 public:
  /// At start, move to the right edge of the screen (plus 0.55 of the box width).
  bool setToRightEdge = false;
  std::uint32_t m_ItemsToCollect = 0;
  std::uint32_t m_NonItemsToCollect = 0;

  void Deserialize(const engine::Fields& fields) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Start() override;
  /// The contact rule: a LevelItem on a layer of m_ItemsToCollect is despawned with its
  /// OnDespawn; then, independently, an object on a layer of m_NonItemsToCollect goes back to
  /// the pool directly.
  void Collect(engine::GameObject& other);
};
