// A flickering paper lantern: any shuriken that touches it breaks it and is used up (also a spent
// one); a sliding ninja breaks it too.
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "objects/BreakableObject.h"
#include "presentation/HXSpriteAnimator.h"

/// Template fields (besides BreakableObject's): "animName" (default "lantern_flicker"),
/// "animator" (child path, "" here).
class Lantern : public BreakableObject {
 public:
  engine::SceneRef<HXSpriteAnimator> m_animator{this, "animator"};
  std::string animName = "lantern_flicker";

  void Deserialize(const engine::Fields& fields) override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
};
