// Plays the game's one-shot sound effects from the clip table on one shared audio source, and
// owns the sound on/off switch (the listener's volume, stored under "sound_key").
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "services/SoundEffectList.h"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

/// One per scene. The first one created becomes `_instance`, loads `soundList` and applies the
/// stored switch; a later one does nothing. Template fields: "soundList" (resource path of the
/// clip table, default "Sounds/SoundEffectList"). The audio source is the AudioSource on the
/// same object. The static operations may be called at any time; without an instance (or a
/// source) nothing plays.
class SoundEffects : public engine::Component {
 public:
  static constexpr const char* SOUND_KEY = "sound_key";

  static SoundEffects* _instance;
  static SoundEffectList soundList;

  /// The one source every effect plays on (found on this object at creation).
  engine::AudioSource* audioSource = nullptr;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  /// Plays `clip` once over whatever else plays on the source; a missing clip is ignored.
  static void PlaySoundFX(const std::shared_ptr<engine::AudioClip>& clip);

  /// The press of a UI button (UISounds gives every button this sound).
  static void PlayButtonPress() { PlaySoundFX(soundList.buttonPress); }
  static void PlayLanternPop() { PlaySoundFX(soundList.lanternPop); }
  static void PlayCoinCollect() { PlaySoundFX(soundList.coinCollect); }
  static void PlayJump() { PlaySoundFX(soundList.jump); }
  static void PlayJumpLand() { PlaySoundFX(soundList.jumpLand); }
  /// `starThrowWithPower` while the seeker power-up is on, `starThrow` otherwise.
  static void PlayStarThrow(bool withPowerup) {
    PlaySoundFX(withPowerup ? soundList.starThrowWithPower : soundList.starThrow);
  }
  static void PlayFlyingGoombaDeath() { PlaySoundFX(soundList.flyingGoombaDeath); }
  static void PlayGoombaDeath() { PlaySoundFX(soundList.goombaDeath); }
  static void PlayGeneralExplosion() { PlaySoundFX(soundList.generalExplosion); }
  static void PlayNinjaDamaged() { PlaySoundFX(soundList.ninjaDamage); }
  static void PlayNinjaLost() { PlaySoundFX(soundList.ninjaLost); }
  static void PlayBridgebreak() { PlaySoundFX(soundList.bridgeBreak); }

  /// Sets the listener's volume to 0 (muted) or 1 and stores `mute` as 1 or 0 under
  /// "sound_key". Music ignores the listener, so it stays audible.
  static void MuteSound(bool mute);
  /// The listener's volume is 0.
  static bool IsSoundMuted();

 private:
  std::string m_soundListPath = "Sounds/SoundEffectList";
};
