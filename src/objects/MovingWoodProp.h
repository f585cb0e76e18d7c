// A moving wooden prop whose propellers spin while it exists.
#pragma once

#include <string>
#include <vector>

#include "objects/MovingObject.h"

class HXSpriteAnimator;

/// Template fields (besides MovingObject's): "animatorProp" (child paths of the propellers'
/// animators), "animName" (default "wood_propeller").
class MovingWoodProp : public MovingObject {
 public:
  std::vector<HXSpriteAnimator*> m_animatorProp;
  std::string animName = "wood_propeller";

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Start() override;

 private:
  std::vector<std::string> m_propPaths;
};
