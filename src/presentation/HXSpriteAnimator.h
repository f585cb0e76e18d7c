// A set of named flip-book animations for the sprite renderer (or, on a screen, the UI image)
// on the same object, playing one at a time.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "presentation/HXSpriteAnimate.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine
class HXSpriteAnimation;

/// Template fields: "anims", the names of its animation assets ("Animations/NAME");
/// "playOnStart" (an animation started at start, "" = none) with "ignoreTimeScale" (bool: on
/// real time, for screens of a frozen game); "triggers" ({"TRIGGER": "ANIMATION", ...}: what a
/// named trigger starts). All playback states are built once at creation; only the current
/// animation advances, once per frame.
class HXSpriteAnimator : public engine::Component {
 public:
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  /// Stops the current animation, then starts the named one from its first frame. An empty
  /// name starts nothing; an unknown name logs "Animation not set!!!" and starts nothing.
  void PlayAnim(std::string_view anim, bool ignoreTimeScale = false);
  /// The named animation. Asking for a name the animator does not have is a caller error: it
  /// is logged and a stopped, empty animation is returned.
  HXSpriteAnimate& GetAnim(std::string_view anim);
  /// Whether the named animation is the one last started (playing or not); false for an empty
  /// or unknown name.
  bool IsCurrentAnim(std::string_view anim) const;
  /// Starts the animation the trigger names, on the clock the current one runs on; a trigger
  /// that names none is logged and changes nothing.
  void SetTrigger(std::string_view trigger);
  /// Adds a playback state for the animation on this renderer, replacing one of the same name.
  void AddAnimation(const HXSpriteAnimation& anim);

  /// The assets set on the template.
  std::vector<const HXSpriteAnimation*> anims;

 private:
  engine::SpriteRenderer* m_spriteRenderer = nullptr;
  engine::Image* m_image = nullptr;
  std::map<std::string, HXSpriteAnimate, std::less<>> animDict;
  HXSpriteAnimate* m_currentAnim = nullptr;
  bool m_ignoreTimeScale = false;
  std::string m_playOnStart;
  std::map<std::string, std::string, std::less<>> m_triggers;
};
