// Plays one of the three music tracks (menu, in game, fast in game) on its own audio source,
// and owns the music on/off switch (the source's mute, stored under "music_key").
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

/// One per scene. The first one created becomes `instance`, takes the AudioSource on its object
/// (set to ignore the listener's volume, so muting the effects never silences the music) and
/// applies the stored switch; a later one does nothing. The clips come from "Sounds/MusicList"
/// ({"menuMusic": PATH, "inGameMusic": PATH, "inGameFastMusic": PATH}); the template fields of
/// the same names override them, and "musicList" names another list. Whether a track loops is
/// the source's setting. Without an instance the static operations do nothing.
class MusicManager : public engine::Component {
 public:
  static constexpr const char* MUSIC_KEY = "music_key";

  static MusicManager* instance;

  std::shared_ptr<engine::AudioClip> menuMusic;
  std::shared_ptr<engine::AudioClip> inGameMusic;
  std::shared_ptr<engine::AudioClip> inGameFastMusic;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  /// Each puts its track on the source and starts it from the beginning, unless that track
  /// is already on the source: then a playing track goes on and a stopped one starts.
  static void PlayMenuMusic();
  static void PlayInGameMusic();
  static void PlayFastInGameMusic();
  static void StopMusic();
  /// Mutes or unmutes the music source (a muted track keeps its place) and stores `mute` as 1
  /// or 0 under "music_key".
  static void MuteMusic(bool mute);
  static bool IsMusicMuted();

  engine::AudioSource* audioSource() const { return m_audioSource; }

 private:
  void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip);
  std::shared_ptr<engine::AudioClip> LoadTrack(const std::string& path, const char* key);

  engine::AudioSource* m_audioSource = nullptr;
  std::string m_musicList = "Sounds/MusicList";
  std::string m_musicListFile;  // the list's file, for messages
  std::string m_paths[3] = {"Sounds/music_menu", "Sounds/music_ingame", "Sounds/music_fast"};
  bool m_pathSet[3] = {false, false, false};
};
