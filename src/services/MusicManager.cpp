/*
 * Holds three clips and one audio source behind a single instance that the static calls go
 * through. Deserialize must run before Awake, because paths set in the template take precedence
 * over the music list, which in turn replaces the built-in defaults. Awake then loads the clips
 * and applies the stored mute switch. A clip that fails to load stays null, so its track is silent
 * while the others still play.
 */
#include "services/MusicManager.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "services/AudioTrace.h"

MusicManager* MusicManager::instance = nullptr;

namespace {
constexpr const char* kTrackKeys[3] = {"menuMusic", "inGameMusic", "inGameFastMusic"};
}

void MusicManager::Deserialize(const engine::Fields& fields) {
  fields.Get("musicList", m_musicList);
  // Remembers which paths the template gave, so that Awake does not replace them from the list.
  for (int i = 0; i < 3; ++i) m_pathSet[i] = fields.Get(kTrackKeys[i], m_paths[i]);
}

std::shared_ptr<engine::AudioClip> MusicManager::LoadTrack(const std::string& path, const char* key) {
  std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::TryLoad(path);
  if (!clip)
    engine::Log::DataError(m_musicListFile, key,
                           "names the clip '" + path + "', which cannot be loaded; that track is silent");
  return clip;
}

void MusicManager::Awake() {
  // A later one returns before it takes an audio source or loads clips.
  if (instance) return;  // the first one stays; a later one does not replace it
  instance = this;
  m_audioSource = GetComponent<engine::AudioSource>();
  if (!m_audioSource)
    engine::Log::Errorf("MusicManager on '{}': the object has no AudioSource; no music plays", gameObject().name());
  else
    m_audioSource->SetIgnoreListenerVolume(true);

  const std::filesystem::path resolved = engine::Resources::Resolve(m_musicList);
  m_musicListFile = resolved.empty() ? m_musicList : resolved.string();
  if (const nlohmann::json* list = engine::Resources::TryLoadJson(m_musicList)) {
    const engine::Fields fields(*list, m_musicListFile);
    // A path the template set skips the list altogether; a key missing from the list leaves the
    // default in m_paths and is reported.
    for (int i = 0; i < 3; ++i)
      if (!m_pathSet[i] && !fields.Get(kTrackKeys[i], m_paths[i]))
        fields.Error(kTrackKeys[i], "is missing; the default track is used");
    // The check above never asks for a key whose path the template set. Asking for all three here,
    // with the result unused, keeps ReportUnknownKeys from reporting such a key.
    for (const char* key : kTrackKeys) fields.Has(key);
    fields.ReportUnknownKeys("the music list");
  } else {
    engine::Log::DataError(m_musicListFile, "(document)",
                           "the music list is missing or not JSON; the default tracks are used");
  }
  menuMusic = LoadTrack(m_paths[0], kTrackKeys[0]);
  inGameMusic = LoadTrack(m_paths[1], kTrackKeys[1]);
  inGameFastMusic = LoadTrack(m_paths[2], kTrackKeys[2]);

  // Needs `instance` and the source set above to reach the source. It also writes the value it
  // just read back to the preferences.
  MuteMusic(engine::Preferences::GetInt(MUSIC_KEY, 0) != 0);
}

void MusicManager::OnDestroy() {
  // Destroying a later duplicate must not clear the one in use.
  if (instance == this) instance = nullptr;
}

void MusicManager::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!m_audioSource) return;
  if (m_audioSource->clip() == clip && m_audioSource->isPlaying()) return;
  if (m_audioSource->clip() != clip) m_audioSource->SetClip(clip);
  m_audioSource->Play();
  // A null clip still replaces the previous track on the source, but leaves no trace record.
  if (clip) AudioTrace::Record("music", "play", clip->name());
}

void MusicManager::PlayMenuMusic() {
  if (instance) instance->PlayMusic(instance->menuMusic);
}

void MusicManager::PlayInGameMusic() {
  if (instance) instance->PlayMusic(instance->inGameMusic);
}

void MusicManager::PlayFastInGameMusic() {
  if (instance) instance->PlayMusic(instance->inGameFastMusic);
}

void MusicManager::StopMusic() {
  if (!instance || !instance->m_audioSource) return;
  instance->m_audioSource->Stop();
  AudioTrace::Record("music", "stop");
}

void MusicManager::MuteMusic(bool mute) {
  if (instance && instance->m_audioSource) instance->m_audioSource->SetMute(mute);
  // Stored even without an instance or a source, so the next Awake picks the choice up.
  engine::Preferences::SetInt(MUSIC_KEY, mute ? 1 : 0);
  AudioTrace::Record("music", mute ? "mute" : "unmute");
}

bool MusicManager::IsMusicMuted() { return instance && instance->m_audioSource && instance->m_audioSource->mute(); }
