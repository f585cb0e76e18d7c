// Creates the ninja from its template at start-up, wires it to the camera, the input detector,
// the meters and LevelManager, and freezes it until a run starts.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Image.h"
#include "player/SwipeDetector.h"
#include "presentation/CameraFollow.h"

class LoadNinjaPrefab : public engine::Component {
 public:
  /// Template of the ninja.
  std::string ninjaPrefab;
  /// The scene's objects the ninja is wired to, by their paths from the scene root
  /// ("Scene/Main Camera", "Scene/Canvas/GamePanel/..."); a path that names nothing is reported,
  /// and a wire without one is skipped.
  engine::SceneRef<CameraFollow> cameraFollow{this, "cameraFollow", "", engine::RefNeed::Optional,
                                              engine::RefFrom::Scene};
  engine::SceneRef<SwipeDetector> swipeDetector{this, "swipeDetector", "", engine::RefNeed::Optional,
                                                engine::RefFrom::Scene};
  engine::SceneRef<engine::Image> shurikenSlider{this, "shurikenSlider", "", engine::RefNeed::Optional,
                                                 engine::RefFrom::Scene};
  engine::SceneRef<engine::Image> slideSlider{this, "slideSlider", "", engine::RefNeed::Optional,
                                              engine::RefFrom::Scene};

  void Deserialize(const engine::Fields& fields) override;
  /// Runs after GameManager and LevelManager were created (see ExecutionOrder).
  void Awake() override;
  int ExecutionOrder() const override { return 100; }
};
