// A flip-book animation as data: its frames, rate and looping, from "Animations/NAME".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

/// JSON: {"name": "ninja_run", "sprites": ["ninja/run_0", ...], "framesPerSec": 12,
/// "loop": true, "loopResetIndex": 0}. The asset's name is the animation's name.
class HXSpriteAnimation {
 public:
  std::string name;
  /// The frames in order; a frame whose sprite is missing draws nothing.
  std::vector<const engine::Sprite*> sprites;
  float framesPerSec = 30.0f;
  bool loop = false;
  /// The frame a looping animation starts again from.
  int loopResetIndex = 0;

  /// The asset "Animations/<name>", loaded once and cached. nullptr when it is missing or has
  /// no frames (logged with the file and key); bad rates and reset indices are reported and
  /// replaced by the defaults.
  static const HXSpriteAnimation* Load(std::string_view name);
  /// Forgets the cached animations (tests that write assets).
  static void ClearCache();
};
