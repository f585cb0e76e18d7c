// The tutorial played through with the keyboard, frame by frame on the fixed 1/60 s headless
// clock, as the scenario and layout tests drive it. Re-take the frames when a tutorial section
// changes: run the game headless with the script up to a frame and read the report's "ninja"
// position and "run" tutorialStep (the probe the frames below were taken with).
#pragma once

#include <string>

namespace tutorialrun {

inline std::string At(int frame, const std::string& what) { return "at " + std::to_string(frame) + " " + what + "\n"; }

/// A key pressed at `down` and let go at `up`.
inline std::string Key(const char* key, int down, int up) {
  return At(down, std::string("key down ") + key) + At(up, std::string("key up ") + key);
}

// Where each card shows (the game frozen under it) and where the script presses its start.
constexpr int kHoldCard = 30, kJumpCard = 50;
constexpr int kSlideCard = 563, kDiveCard = 958, kShootCard = 1403, kShootAgainCard = 1815, kEndCard = 2240;
constexpr int kStartSlide = 565, kStartDive = 960, kStartShoot = 1405, kStartShootAgain = 1820, kLeave = 2250;

/// "play", the first card, the jump card; the gap jumped and the wide gap double-jumped.
inline std::string JumpLesson() {
  return At(20, "click PlayButton") + At(40, "click StartButton") + At(60, "click StartButton") + Key("Up", 268, 272) +
         Key("Up", 378, 381) + Key("Up", 398, 401);
}
/// Slid under the low beam and through the dummy under the low roof.
inline std::string SlideLesson() {
  return At(kStartSlide, "click StartButton") + Key("Down", 715, 760) + Key("Down", 812, 850);
}
/// A jump and a dive onto the bridge, which breaks, into the trench below it.
inline std::string DiveLesson() {
  return At(kStartDive, "click StartButton") + Key("Up", 1164, 1167) + Key("Down", 1184, 1198);
}
/// Through the shooting section once without a throw (it comes round again), then throwing
/// all along the second time.
inline std::string ShootLesson() {
  return At(kStartShoot, "click StartButton") + At(kStartShootAgain, "click StartButton") + Key("Right", 1880, 2180);
}
inline std::string Whole() { return JumpLesson() + SlideLesson() + DiveLesson() + ShootLesson(); }

}  // namespace tutorialrun
