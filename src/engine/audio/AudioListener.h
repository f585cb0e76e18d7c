// The one listener of the scene: its volume scales every sound that does not ignore it.
#pragma once

namespace engine {

class AudioListener {
 public:
  /// 0 (silent) .. 1 (full); 1 at start.
  static float volume();
  /// Clamped to 0..1; applied at once to every source, playing or not.
  static void SetVolume(float volume);
};

}  // namespace engine
