// The audio backend: SDL2_mixer on a real device, or a silent backend (headless runs, no
// device) that accepts everything and only keeps time.
#pragma once

#include <cstdint>

namespace engine {

class Audio {
 public:
  /// Opens the audio device unless headless. When no device opens the silent backend is
  /// used and the reason is logged; nothing else changes for the game. Clips loaded before
  /// are dropped from the cache (they belong to the previous backend).
  static void Init(bool headless);
  /// Stops every sound and closes the device. Sources keep working on the silent backend.
  static void Shutdown();
  /// True on the silent backend, which is also the state before Init.
  static bool silent();
  /// Mixer channels, as many sounds as can play at once on the device.
  static constexpr int kChannels = 32;
  /// Device format, for clip lengths (valid when not silent).
  static int frequency();
  static int bytesPerFrame();

  /// Which source last started a sound on a mixer channel, so a source never stops or
  /// reads a channel another source has taken since. 0 = none.
  static void ClaimChannel(int channel, std::uint64_t owner);
  static std::uint64_t ChannelOwner(int channel);
};

/// Makes the audio components known to templates ("AudioSource").
void RegisterAudioComponents();

}  // namespace engine
