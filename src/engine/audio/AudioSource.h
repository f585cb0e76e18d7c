// A component that plays sounds at its object: one main clip (music, a loop) and any
// number of overlapping one-shots.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

/// Template fields: "clip" (resource path), "loop", "mute", "volume" (0..1), "playOnAwake"
/// (plays each time the object becomes active), "ignoreListenerVolume". Sounds stop when the
/// component is disabled or destroyed. On the silent backend isPlaying() follows the clip's
/// length on the engine's real-time clock.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  void Deserialize(const Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
  /// Stops what the source was playing and puts the clip on it (nullptr: none).
  void SetClip(std::shared_ptr<AudioClip> clip);
  /// Starts the clip from its beginning (restarting it if playing). No clip: nothing.
  void Play();
  /// Stops the main clip and this source's one-shots.
  void Stop();
  /// Plays a clip once over whatever else plays, at volume × volumeScale. No clip: nothing.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  /// The main clip is playing (muted or not). One-shots do not count.
  bool isPlaying() const;

  bool loop() const { return m_loop; }
  void SetLoop(bool loop) { m_loop = loop; }
  /// A muted source keeps playing, silently.
  bool mute() const { return m_mute; }
  void SetMute(bool mute);
  float volume() const { return m_volume; }
  void SetVolume(float volume);
  bool playOnAwake() const { return m_playOnAwake; }
  void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
  /// Plays at its own volume whatever the listener's volume (music that sound muting must
  /// not silence).
  bool ignoreListenerVolume() const { return m_ignoreListenerVolume; }
  void SetIgnoreListenerVolume(bool ignore);

  /// The volume it plays at now: 0 when muted, else volume × the listener's volume unless
  /// it ignores the listener.
  float effectiveVolume() const;
  /// One-shots started since creation, and the last one's clip (what tests listen for).
  int oneShotCount() const { return m_oneShotCount; }
  const std::shared_ptr<AudioClip>& lastOneShot() const { return m_lastOneShot; }

  /// Re-applies the effective volume of every source (the listener's volume changed).
  static void ApplyVolumeToAll();

 private:
  void ApplyVolume();
  bool OwnsChannel(int channel) const;
  std::shared_ptr<AudioClip> m_clip;
  std::shared_ptr<AudioClip> m_lastOneShot;
  bool m_loop = false;
  bool m_mute = false;
  bool m_playOnAwake = true;
  bool m_ignoreListenerVolume = false;
  float m_volume = 1.0f;
  bool m_playing = false;    // Play called and not stopped (the silent backend's state)
  double m_startedAt = 0.0;  // engine real time of Play
  int m_channel = -1;        // the main clip's mixer channel on a device
  struct OneShot {
    int channel;
    float volumeScale;
  };
  std::vector<OneShot> m_oneShots;  // channels of one-shots still possibly playing
  int m_oneShotCount = 0;
  std::uint64_t m_serial = 0;
};

}  // namespace engine
