// One design of the shuriken catalogue: its spin animation, the sprite of its seeking trail,
// whether the player owns it, and its id.
#pragma once

#include <string>
#include <string_view>

struct ShurikenData {
  /// Resource path of the spin animation ("Animations/shuriken_star"); the animation's name is
  /// the last part of the path.
  std::string shurikenAnimation;
  /// Sprite of the seeking trail ("ATLAS/SPRITE").
  std::string shurikenTail;
  bool unlocked = false;
  int id = 0;

  /// The name the animator plays this design under.
  std::string_view animationName() const {
    const size_t slash = shurikenAnimation.rfind('/');
    return slash == std::string::npos ? std::string_view(shurikenAnimation)
                                      : std::string_view(shurikenAnimation).substr(slash + 1);
  }
};
