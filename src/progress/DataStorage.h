// Start-up and settings facade over the save file: opens it, tells a first launch and a new
// version, has PlayerStats load all progress, keeps the few settings stored in the save, and
// writes everything back at the save points (and when the app is paused or quits).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "storage/ObfuscatedFile.h"

class DataStorage : public engine::Component {
 public:
  static constexpr const char* saveFileName = "VIROZUDEZ";
  static constexpr const char* applicationVersionKey = "applicationVersion";
  static constexpr const char* SOUND_ON_KEY = "SoundOnKey";
  static constexpr const char* MUSIC_ON_KEY = "MusicOnKey";
  static constexpr const char* TUTORIAL_PLAYED_KEY = "TutorialPlayedKey";
  static constexpr const char* JUMP_CONTROL_KEY = "jumpControlKey";

  /// The folder of the save file, and the legacy folder an older install kept it in (empty:
  /// the same folder). The app calls this before Initialize.
  static void SetDataDirectory(std::filesystem::path dataDir, std::filesystem::path legacyDir = {});

  /// Opens the save file and loads all progress and settings. Once per game; a second call
  /// changes nothing. A save that cannot be read is kept aside by the file and the game starts
  /// as on a first launch. When a scene exists, a "DataStorage" object joins it to save on
  /// pause and quit.
  static void Initialize();
  /// Writes all progress and settings; the file is written only if a value changed. False
  /// when the write failed (the previous save stays; the changes are retried next time).
  static bool Save();

  static bool initialized() { return s_initialized; }
  static bool firstLaunch() { return s_firstLaunch; }
  static bool newVersion() { return s_newVersion; }
  static bool soundSetting() { return s_soundSetting; }
  static bool musicSetting() { return s_musicSetting; }
  static bool tutorialPlayed() { return s_tutorialPlayed; }
  /// 0 = tap to jump, 1 = swipe to jump.
  static int jumpControlSetting() { return s_jumpControlSetting; }
  static void SetTutorialPlayed() { s_tutorialPlayed = true; }
  static void SetJumpControl(int control) { s_jumpControlSetting = control; }

  /// The open save file (nullptr before Initialize).
  static ObfuscatedFile* saveFile() { return s_saveFile.get(); }

  /// Every key this facade keeps in the save (not the progress records'), with its type.
  struct SettingKey {
    std::string key;
    enum class Type { Int, Bool, String } type;
    /// What Initialize reads when the key is missing or fails its check (bools as 1 or 0).
    int defaultInt = 0;
  };
  static std::vector<SettingKey> SettingKeys();

  /// Forgets the file, the settings and the progress (tests; the next Initialize reopens).
  static void Shutdown();
  /// Shutdown without saving, with the scene already gone, and the data folders forgotten: as a
  /// fresh process starts (the process-wide reset).
  static void ResetProcessState();

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  static std::unique_ptr<ObfuscatedFile> s_saveFile;
  static DataStorage* _instance;
  static std::filesystem::path s_dataDir;
  static std::filesystem::path s_legacyDir;
  static bool s_initialized;
  static bool s_firstLaunch;
  static bool s_newVersion;
  static bool s_soundSetting;
  static bool s_musicSetting;
  static bool s_tutorialPlayed;
  static int s_jumpControlSetting;
};
