// The frame clock of the flip-books (the sprite animator's and the screens'): at most one frame
// step per update once a frame's time has passed (the time past it is dropped, so a slow frame
// never skips a picture), and a frame shown only when it changed. What happens past the last
// frame is each flip-book's own.
#pragma once

struct FlipBookClock {
  int frame = 0;
  /// The frame last shown.
  int shown = 0;
  float elapsed = 0.0f;
  /// Seconds per frame.
  float frameTime = 1.0f / 15.0f;

  /// Back to frame 0, which counts as shown, with no time passed.
  void Restart() {
    frame = shown = 0;
    elapsed = 0.0f;
  }
  /// Adds `dt` seconds; once a frame's time has passed, steps to the next frame (which may be
  /// past the last one) and returns true.
  bool Tick(float dt) {
    elapsed += dt;
    if (!(elapsed >= frameTime)) return false;
    elapsed = 0.0f;
    ++frame;
    return true;
  }
  /// True once after the frame changed; the frame then counts as shown.
  bool Changed() {
    if (frame == shown) return false;
    shown = frame;
    return true;
  }
};
