// A moving wooden prop whose propellers spin while it exists.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneRef.h"
#include "objects/MovingObject.h"
#include "presentation/HXSpriteAnimator.h"

/// Template fields (besides MovingObject's): "animatorProp" (child paths of the propellers'
/// animators), "animName" (default "wood_propeller").
class MovingWoodProp : public MovingObject {
 public:
  engine::SceneRefList<HXSpriteAnimator> m_animatorProp{this, "animatorProp"};
  std::string animName = "wood_propeller";

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Start() override;

 private:
};
