/*
 * Plays one-shot clips on one audio source and mutes them through the listener's volume. Awake
 * claims the shared instance, then finds the source, loads the clip table and applies the stored
 * switch. The static play calls go through that instance, so they do nothing before Awake or after
 * OnDestroy.
 */
#include "services/SoundEffects.h"

#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "services/AudioTrace.h"

SoundEffects* SoundEffects::_instance = nullptr;
SoundEffectList SoundEffects::soundList;

void SoundEffects::Deserialize(const engine::Fields& fields) { fields.Get("soundList", m_soundListPath); }

void SoundEffects::Awake() {
  if (_instance) return;  // the first one stays; a later one does not replace it
  _instance = this;
  audioSource = GetComponent<engine::AudioSource>();
  if (!audioSource)
    engine::Log::Errorf("SoundEffects on '{}': the object has no AudioSource; no sound effect plays",
                        gameObject().name());
  soundList = SoundEffectList::Load(m_soundListPath);
  // With nothing stored the default 0 leaves the sound on; the call also writes the setting back.
  MuteSound(engine::Preferences::GetInt(SOUND_KEY, 0) != 0);
}

void SoundEffects::OnDestroy() {
  // A duplicate that never became the instance must not clear the table the live one uses.
  if (_instance != this) return;
  _instance = nullptr;
  soundList = SoundEffectList{};
}

void SoundEffects::PlaySoundFX(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip || !_instance || !_instance->audioSource) return;
  _instance->audioSource->PlayOneShot(clip);
  AudioTrace::Record("effect", "play", clip->name());
}

void SoundEffects::MuteSound(bool mute) {
  engine::AudioListener::SetVolume(mute ? 0.0f : 1.0f);
  engine::Preferences::SetInt(SOUND_KEY, mute ? 1 : 0);
  AudioTrace::Record("effect", mute ? "mute" : "unmute");
}

bool SoundEffects::IsSoundMuted() { return engine::AudioListener::volume() == 0.0f; }
