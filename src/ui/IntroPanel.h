// The title screen: the first screen after start-up, with the play control. The title ninja
// dashes in, then a white flash hides the intro pieces and the logo lands at its size.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/HXSpriteAnimator.h"
#include "ui/RectTweenSettings.h"
#include "ui/UIPanel.h"

/// Template fields (paths below this object): "introAnimator" (an object with the
/// HXSpriteAnimator of the title scene, told "EndIntroLoop" when the loop ends), "ninjaRect",
/// "whiteOutImage", "titleImage", "hideAfterWhiteout" (list); "rectSettings" (the ninja
/// rectangle's target, see RectTweenSettings). Runs on real time: the game is frozen on this screen.
class IntroPanel : public UIPanel {
 public:
  static constexpr float kLoopSeconds = 2.25f;
  RectTweenSettings rectSettings;
  engine::SceneRef<HXSpriteAnimator> introAnimator{this, "introAnimator"};

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  bool BackButtonPressed() override;
  /// Back on this screen after leaving it during the flash (a click on play while it ran, which
  /// cut the flash off half white with the logo still large): the flash ends as it would have.
  void OnEnable() override;

  bool stoppedLoop() const { return m_stoppedLoop; }

 private:
  engine::Routine StartWhiteout();
  void FinishWhiteout();

  engine::SceneRef<engine::RectTransform> m_ninjaRect{this, "ninjaRect"};
  engine::SceneRef<engine::Image> m_whiteOutImage{this, "whiteOutImage"};
  engine::Color m_whiteStart;  // the flash image's colour before the flash (see through)
  engine::SceneRef<engine::Transform> m_titleImage{this, "titleImage"};
  engine::SceneRefList<engine::GameObject> m_hideAfterWhiteout{this, "hideAfterWhiteout"};
  float m_runTime = 0.0f;
  bool m_stoppedLoop = false;
  bool m_whiteoutDone = false;
};
