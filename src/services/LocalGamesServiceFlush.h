// Puts the local games service on deferred writes while the scene runs and writes its pending
// changes once per frame, when the app is paused and when it quits.
#pragma once

#include "engine/core/Component.h"

/// One in the services part of the scene. Without it (tests, tools) the local service writes
/// every change at once.
class LocalGamesServiceFlush : public engine::Component {
 public:
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};
