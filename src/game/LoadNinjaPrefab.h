// Creates the ninja from its template at start-up, wires it to the camera, the input detector,
// the meters and LevelManager, and freezes it until a run starts.
#pragma once

#include <string>

#include "engine/core/Component.h"

class LoadNinjaPrefab : public engine::Component {
 public:
  /// Template of the ninja.
  std::string ninjaPrefab;
  /// Scene paths of the objects the ninja is wired to ("Camera", "Canvas/GamePanel/..."); a
  /// path that names nothing is reported and that wire is skipped.
  std::string cameraFollow;
  std::string swipeDetector;
  std::string shurikenSlider;
  std::string slideSlider;

  void Deserialize(const engine::Fields& fields) override;
  /// Runs after GameManager and LevelManager were created (see ExecutionOrder).
  void Awake() override;
  int ExecutionOrder() const override { return 100; }

 private:
  template <typename T>
  T* FindInScene(const std::string& path, const char* key) const;
};
