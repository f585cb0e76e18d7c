// The overlay over the end of a run: a backdrop fades in on real time while the result ninja
// jumps into place, then the ninja plays its win or lose animation and the result screen shows
// its next control. Not a panel; GameManager activates it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Image.h"
#include "presentation/HXSpriteAnimator.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class GameOverOverlay : public engine::Component {
 public:
  /// Template fields name descendants: "background" (an Image whose alpha is faded), "ninja"
  /// and "shine" (objects with an Image and an HXSpriteAnimator holding the animations
  /// "ninja_jump_finish", "win_ninja" and "lose_ninja", and "win_shine"); "ninjaStartPos",
  /// "ninjaEndPos" (canvas units, the ninja's local position).
  void Deserialize(const engine::Fields& fields) override;
  /// Registers itself as GameManager's overlay (when the scene set none).
  void Awake() override;

  void ShowWinOverlay(bool endless);
  void ShowLoseOverlay(bool endless);

  /// The backdrop's alpha as last set (0..1).
  float backdropAlpha() const { return m_alpha; }
  /// True once the sequence reached its end (the result screen's next control is shown).
  bool sequenceDone() const { return m_done; }
  /// The frame on which the last sequence ended; -1 before any.
  std::int64_t doneFrame() const { return m_doneFrame; }
  /// The animation the ninja plays ("" before a sequence).
  const std::string& ninjaAnimation() const { return m_ninjaAnimName; }

 private:
  engine::Routine DoShowWinOverlay(bool endless);
  engine::Routine DoShowLoseOverlay(bool endless);
  /// Steps 1 and 2 of both sequences: the jump and the fade, on real time.
  void BeginFade();
  bool StepFade();
  void SetAlpha(float alpha);
  void PlayNinja(std::string_view anim, bool realTime);
  /// Seconds one run through the named animation lasts (a looping one too).
  static float Length(std::string_view anim);

  engine::SceneRef<engine::Image> background{this, "background", "Background", engine::RefNeed::Required,
                                             engine::RefFrom::Descendant};
  engine::SceneRef<engine::GameObject> ninja{this, "ninja", "Ninja", engine::RefNeed::Required,
                                             engine::RefFrom::Descendant};
  engine::SceneRef<engine::GameObject> shine{this, "shine", "Shine", engine::RefNeed::Required,
                                             engine::RefFrom::Descendant};
  // The animators on the same two objects (named by the same keys).
  engine::SceneRef<HXSpriteAnimator> ninjaAnimator{this, "ninja", "Ninja", engine::RefNeed::Required,
                                                   engine::RefFrom::Descendant};
  engine::SceneRef<HXSpriteAnimator> shineAnimator{this, "shine", "Shine", engine::RefNeed::Required,
                                                   engine::RefFrom::Descendant};
  engine::Vec2 ninjaStartPos{-500.0f, -40.0f};
  engine::Vec2 ninjaEndPos{-330.0f, -40.0f};
  std::string m_ninjaAnimName;
  float m_t = 0.0f;
  float m_alpha = 0.0f;
  bool m_done = false;
  std::int64_t m_doneFrame = -1;
  engine::RoutineId m_routine = 0;
};
