/*
 * Holds the settings as static values, so they can be read without the scene object, which exists
 * to turn pause and quit events into saves. SetDataDirectory has to come before Initialize, which
 * opens the file, classifies the launch, loads the progress and then the settings. Save goes the
 * other way: it gathers progress and settings into the file object, then has that write itself.
 * Shutdown drops everything without saving.
 */
#include "progress/DataStorage.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "progress/PlayerStats.h"
#include "services/HXGameVersion.h"

std::unique_ptr<ObfuscatedFile> DataStorage::s_saveFile;
DataStorage* DataStorage::_instance = nullptr;
std::filesystem::path DataStorage::s_dataDir;
std::filesystem::path DataStorage::s_legacyDir;
bool DataStorage::s_initialized = false;
bool DataStorage::s_firstLaunch = false;
bool DataStorage::s_newVersion = false;
bool DataStorage::s_soundSetting = true;
bool DataStorage::s_musicSetting = true;
bool DataStorage::s_tutorialPlayed = false;
int DataStorage::s_jumpControlSetting = 0;

void DataStorage::SetDataDirectory(std::filesystem::path dataDir, std::filesystem::path legacyDir) {
  s_dataDir = std::move(dataDir);
  s_legacyDir = std::move(legacyDir);
}

void DataStorage::Initialize() {
  if (s_initialized) return;
  // Set before the loading starts, so a call made from within it returns at once.
  s_initialized = true;
  // Without a current world there is no object to receive pause and quit events, so only direct
  // calls to Save write anything.
  if (engine::World* world = engine::World::current()) {
    engine::GameObject* object = world->CreateGameObject("DataStorage");
    _instance = object->AddComponent<DataStorage>();
  }
  s_saveFile = std::make_unique<ObfuscatedFile>(saveFileName, s_dataDir, s_legacyDir);
  if (s_saveFile->loadResult() == ObfuscatedFile::LoadResult::Failed)
    engine::Log::Warning("save file could not be loaded; starting as a first launch");

  // Must be read before the current version is stored below, or every launch would look like a
  // repeat of the same version. An empty text means first launch, which counts as a new version
  // too.
  const std::string version = s_saveFile->GetString(applicationVersionKey, "");
  s_firstLaunch = false;
  s_newVersion = false;
  if (version.empty()) {
    s_firstLaunch = true;
    s_newVersion = true;
  } else if (version != HXGameVersion::GAME_VERSION) {
    s_newVersion = true;
  }
  s_saveFile->SetString(applicationVersionKey, HXGameVersion::GAME_VERSION);

  PlayerStats::Init(*s_saveFile);

  s_soundSetting = s_saveFile->GetBool(SOUND_ON_KEY, true);
  s_musicSetting = s_saveFile->GetBool(MUSIC_ON_KEY, true);
  s_tutorialPlayed = s_saveFile->GetBool(TUTORIAL_PLAYED_KEY, false);
  s_jumpControlSetting = s_saveFile->GetInt(JUMP_CONTROL_KEY, 0);
}

bool DataStorage::Save() {
  if (!s_saveFile) {
    engine::Log::Error("DataStorage::Save before Initialize; nothing saved");
    return false;
  }
  // Progress and settings must all be in the file object before its own Save runs, or the later
  // ones would miss this write.
  PlayerStats::Save(*s_saveFile);
  s_saveFile->SetBool(SOUND_ON_KEY, s_soundSetting);
  s_saveFile->SetBool(MUSIC_ON_KEY, s_musicSetting);
  s_saveFile->SetBool(TUTORIAL_PLAYED_KEY, s_tutorialPlayed);
  s_saveFile->SetInt(JUMP_CONTROL_KEY, s_jumpControlSetting);
  return s_saveFile->Save();
}

std::vector<DataStorage::SettingKey> DataStorage::SettingKeys() {
  using T = SettingKey::Type;
  // The defaults given here repeat those in Initialize, so change both together: sound and music
  // start on (1), the others take 0.
  return {{applicationVersionKey, T::String},
          {SOUND_ON_KEY, T::Bool, 1},
          {MUSIC_ON_KEY, T::Bool, 1},
          {TUTORIAL_PLAYED_KEY, T::Bool},
          {JUMP_CONTROL_KEY, T::Int}};
}

void DataStorage::Shutdown() {
  PlayerStats::Shutdown();
  // Pointers handed out earlier by saveFile() are invalid from here on.
  s_saveFile.reset();
  s_initialized = false;
  s_firstLaunch = false;
  s_newVersion = false;
  s_soundSetting = true;
  s_musicSetting = true;
  s_tutorialPlayed = false;
  s_jumpControlSetting = 0;
  if (_instance) {
    DataStorage* instance = _instance;
    // Cleared before Destroy, so pause or quit events reaching the old object no longer match
    // _instance and do not call Save with the file gone.
    _instance = nullptr;
    if (!instance->gameObject().destroyed()) instance->world().Destroy(&instance->gameObject());
  }
}

void DataStorage::ResetProcessState() {
  // Keeps Shutdown from touching an object that no longer exists.
  _instance = nullptr;  // went with its scene
  Shutdown();
  s_dataDir.clear();
  s_legacyDir.clear();
}

void DataStorage::OnApplicationPause(bool paused) {
  // Resuming saves nothing, and neither does a component other than the one Initialize registered.
  if (paused && this == _instance) Save();
}

void DataStorage::OnApplicationQuit() {
  if (this == _instance) Save();
}

void DataStorage::OnDestroy() {
  // The check keeps an older object, destroyed late, from clearing the pointer to its successor.
  if (_instance == this) _instance = nullptr;
}
