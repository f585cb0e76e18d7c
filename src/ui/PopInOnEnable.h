// Plays the show of the visibility tween on its object each time the object becomes active,
// starting from hidden: a pop-up's entrance.
#pragma once

#include "engine/core/Component.h"

class TweenVisibleBase;

/// Put it after the TweenVisible it drives. Unlike the tween's own show-on-enable it first
/// resets the tween's state, so an entrance cut short by the panel closing (or by the scene
/// deactivating its panels at start-up) never leaves the next one stuck at the hidden scale.
class PopInOnEnable : public engine::Component {
 public:
  void OnEnable() override;
};
