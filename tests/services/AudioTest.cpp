/*
 * Checks sound effects and music on a silent audio backend, with a set of assets written for each
 * test. The static calls of SoundEffects and MusicManager act on the first component of each kind,
 * which plays clips named by two JSON tables through the AudioSource on its object. Tests set the
 * clock by hand to learn whether a track was restarted, and read the source's one-shot count to
 * learn what was played. Roots, caches, clock, listener volume and preferences are global, so the
 * fixture sets them up before each test and puts them back or clears them afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "services/AudioTrace.h"
#include "services/MusicManager.h"
#include "services/ServicesTestSupport.h"
#include "services/SoundEffectList.h"
#include "services/SoundEffects.h"
#include "support/TempDir.h"

namespace {
using servicestest::Logged;
using servicestest::Wav;

// A scene with the effects object and the music object, on the silent backend, with an asset
// root of its own: one distinct clip per table field, and three one-second music tracks.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::AudioListener::SetVolume(1.0f);
    engine::Audio::Init(true);
    // Taken before UseAssets replaces the roots. TearDown restores them, and the test of the
    // shipped tables switches back to them.
    savedRoots = engine::Resources::Roots();
    nlohmann::json list = nlohmann::json::object();
    for (std::string_view name : SoundEffectList::kFieldNames) {
      // A clip of its own for each field, with the field's name in the file name, lets a test tell
      // which sound was played.
      assets.Write("Sounds/fx_" + std::string(name) + ".wav", Wav(0.1f));
      list[std::string(name)] = "Sounds/fx_" + std::string(name);
    }
    assets.Write("Sounds/SoundEffectList.json", list.dump());
    for (const char* track : {"menu", "ingame", "fast"})
      assets.Write(std::string("Sounds/music_") + track + ".wav", Wav(1.0f));
    assets.Write("Sounds/MusicList.json",
                 R"({"menuMusic": "Sounds/music_menu", "inGameMusic": "Sounds/music_ingame",
                     "inGameFastMusic": "Sounds/music_fast"})");
    UseAssets();
    engine::Preferences::Open(data.path() / "preferences.json");
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
  }
  void TearDown() override {
    // The components and their sources go while the audio system still exists, before Shutdown
    // below.
    world.Clear();
    engine::Log::SetCapture(false);
    engine::Preferences::Close();
    engine::Resources::SetRoots(savedRoots);
    engine::Resources::ClearCache();
    engine::AudioClip::ClearCache();
    engine::Audio::Shutdown();
    engine::AudioListener::SetVolume(1.0f);
    engine::Time::Reset();
  }
  // Has to be called again after a test changes a table and before it creates the components. The
  // caches could otherwise hand out what was loaded from the old files.
  void UseAssets() {
    engine::Resources::SetRoots({assets.path()});
    engine::Resources::ClearCache();
    engine::AudioClip::ClearCache();
  }

  SoundEffects* MakeEffects(const char* name = "SoundEffects") {
    engine::GameObject* go = world.CreateGameObject(name);
    // The source is on the object before SoundEffects joins it, so the component has one to find.
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    return go->AddComponent<SoundEffects>();
  }
  MusicManager* MakeMusic() {
    engine::GameObject* go = world.CreateGameObject("MusicManager");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(false);  // so a track that was not restarted is heard to end
    return go->AddComponent<MusicManager>();
  }
  // This and effectsSource go through the instance without a check, so MakeMusic or MakeEffects
  // must have run first.
  engine::AudioSource& musicSource() { return *MusicManager::instance->audioSource(); }
  engine::AudioSource& effectsSource() { return *SoundEffects::_instance->audioSource; }

  testsupport::TempDir assets;
  testsupport::TempDir data;
  std::vector<std::filesystem::path> savedRoots;
  engine::World world;
};

TEST_F(AudioTest, MutingOneSwitchLeavesTheOtherAudible) {
  MakeEffects();
  MakeMusic();
  MusicManager::PlayMenuMusic();

  SoundEffects::MuteSound(true);
  EXPECT_TRUE(SoundEffects::IsSoundMuted());
  // The sound switch silences the effects through the listener's volume, which the music source is
  // set to ignore.
  EXPECT_EQ(effectsSource().effectiveVolume(), 0.0f);
  EXPECT_GT(musicSource().effectiveVolume(), 0.0f) << "the music ignores the listener's volume";
  EXPECT_FALSE(MusicManager::IsMusicMuted());
  // The key holds 1 for muted and 0 for audible. The default of -1 would show that nothing had
  // been stored.
  EXPECT_EQ(engine::Preferences::GetInt("sound_key", -1), 1);

  SoundEffects::MuteSound(false);
  MusicManager::MuteMusic(true);
  EXPECT_TRUE(MusicManager::IsMusicMuted());
  // The music switch acts on its own source and leaves the listener alone, so the effects below
  // are still at full volume.
  EXPECT_EQ(musicSource().effectiveVolume(), 0.0f);
  EXPECT_TRUE(musicSource().isPlaying()) << "a muted track keeps its place";
  EXPECT_FALSE(SoundEffects::IsSoundMuted());
  EXPECT_EQ(effectsSource().effectiveVolume(), 1.0f);
  EXPECT_EQ(engine::Preferences::GetInt("sound_key", -1), 0);
  EXPECT_EQ(engine::Preferences::GetInt("music_key", -1), 1);

  // The chest screen's round trip: muted while shown, the remembered state put back after.
  MusicManager::MuteMusic(false);
  const bool remembered = MusicManager::IsMusicMuted();
  if (!remembered) MusicManager::MuteMusic(true);
  EXPECT_EQ(engine::Preferences::GetInt("music_key", -1), 1);
  // Passing the remembered state back, and not simply false, keeps the music off for a player who
  // had turned it off before.
  MusicManager::MuteMusic(remembered);
  EXPECT_EQ(engine::Preferences::GetInt("music_key", -1), 0);
  EXPECT_GT(musicSource().effectiveVolume(), 0.0f);
}

TEST_F(AudioTest, StoredSwitchesApplyAtCreationAndMissingOnesMeanOn) {
  {
    MakeEffects();
    MakeMusic();
    EXPECT_FALSE(SoundEffects::IsSoundMuted());
    EXPECT_FALSE(MusicManager::IsMusicMuted());
    EXPECT_TRUE(musicSource().ignoreListenerVolume());
    // The first components must be gone, or the pair created below would not become the instances
    // and would not read the switches.
    world.Clear();
  }
  // Stored before the components exist, because the switches are read when they are created.
  engine::Preferences::SetInt("sound_key", 1);
  engine::Preferences::SetInt("music_key", 1);
  MakeEffects();
  MakeMusic();
  EXPECT_TRUE(SoundEffects::IsSoundMuted());
  EXPECT_TRUE(MusicManager::IsMusicMuted());
}

TEST_F(AudioTest, PlayingTheSameTrackAgainDoesNotRestartIt) {
  MakeMusic();
  // Whether a track still plays is worked out from this clock, so the tests move time by setting
  // it and never have to wait.
  engine::Time::unscaledTime = 0.0;
  MusicManager::PlayMenuMusic();
  // The track lasts 1 s and started at 0, so it is still playing when the second request comes.
  engine::Time::unscaledTime = 0.6;
  MusicManager::PlayMenuMusic();
  EXPECT_EQ(musicSource().clip(), MusicManager::instance->menuMusic);
  engine::Time::unscaledTime = 1.2;
  EXPECT_FALSE(musicSource().isPlaying()) << "a restart at 0.6 s would still play at 1.2 s";

  // The same track, stopped, starts again.
  MusicManager::PlayMenuMusic();
  EXPECT_TRUE(musicSource().isPlaying());
  MusicManager::StopMusic();
  EXPECT_FALSE(musicSource().isPlaying());
  MusicManager::PlayMenuMusic();
  EXPECT_TRUE(musicSource().isPlaying());
}

TEST_F(AudioTest, SwitchingBetweenInGameTracksStartsEachFromItsBeginning) {
  MakeMusic();
  engine::Time::unscaledTime = 0.0;
  MusicManager::PlayInGameMusic();
  engine::Time::unscaledTime = 0.5;
  MusicManager::PlayFastInGameMusic();
  EXPECT_EQ(musicSource().clip(), MusicManager::instance->inGameFastMusic);
  // The fast track runs from 0.5 to 1.5 s. Had it taken over the position of the track before it,
  // it would have ended at 1.0 s.
  engine::Time::unscaledTime = 1.4;
  EXPECT_TRUE(musicSource().isPlaying()) << "the fast track started at 0.5 s, from its beginning";
  MusicManager::PlayInGameMusic();
  EXPECT_EQ(musicSource().clip(), MusicManager::instance->inGameMusic);
  // Started afresh at 1.4 s, the in-game track ends at 2.4 s, so it plays at 2.3 and is over at
  // 2.5. Resumed from its old position of 0.5 s, it would have ended at 1.9 s.
  engine::Time::unscaledTime = 2.3;
  EXPECT_TRUE(musicSource().isPlaying()) << "the in-game track started again at 1.4 s";
  engine::Time::unscaledTime = 2.5;
  EXPECT_FALSE(musicSource().isPlaying());
}

TEST_F(AudioTest, EveryShortcutPlaysItsClipOnceOnTheSharedSource) {
  MakeEffects();
  // The functions that take an argument are wrapped in lambdas. The last entry reads soundList
  // when it is called, not when the table is built.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {SoundEffects::PlayLanternPop, "lanternPop"},
      {SoundEffects::PlayCoinCollect, "coinCollect"},
      {SoundEffects::PlayJump, "jump"},
      {SoundEffects::PlayJumpLand, "jumpLand"},
      {[] { SoundEffects::PlayStarThrow(false); }, "starThrow"},
      {[] { SoundEffects::PlayStarThrow(true); }, "starThrowWithPower"},
      {SoundEffects::PlayFlyingGoombaDeath, "flyingGoombaDeath"},
      {SoundEffects::PlayGoombaDeath, "goombaDeath"},
      {SoundEffects::PlayGeneralExplosion, "generalExplosion"},
      {SoundEffects::PlayNinjaDamaged, "ninjaDamage"},
      {SoundEffects::PlayNinjaLost, "ninjaLost"},
      {SoundEffects::PlayBridgebreak, "bridgeBreak"},
      {[] { SoundEffects::PlaySoundFX(SoundEffects::soundList.buttonPress); }, "buttonPress"},
  };
  for (const auto& [play, field] : cases) {
    // Read again for each case, so a shortcut that plays two clips, or none, is caught under its
    // own name.
    const int before = effectsSource().oneShotCount();
    play();
    EXPECT_EQ(effectsSource().oneShotCount(), before + 1) << field;
    ASSERT_NE(effectsSource().lastOneShot(), nullptr) << field;
    // The clip itself is compared because the name check below is not enough alone: fx_jump is
    // also the beginning of fx_jumpLand.
    EXPECT_EQ(effectsSource().lastOneShot(), *SoundEffects::soundList.Field(field)) << field;
    EXPECT_NE(effectsSource().lastOneShot()->name().find(std::string("fx_") + field), std::string::npos) << field;
  }
  const int before = effectsSource().oneShotCount();
  SoundEffects::PlaySoundFX(nullptr);
  EXPECT_EQ(effectsSource().oneShotCount(), before) << "a missing clip is ignored";
}

TEST_F(AudioTest, ALaterComponentDoesNotReplaceTheFirst) {
  SoundEffects* first = MakeEffects("First");
  // Set between the two creations, so the sound would go mute if the second component read the
  // switch.
  engine::Preferences::SetInt("sound_key", 1);
  SoundEffects* second = MakeEffects("Second");
  EXPECT_EQ(SoundEffects::_instance, first);
  EXPECT_FALSE(SoundEffects::IsSoundMuted()) << "the later one does not apply the switch again";
  SoundEffects::PlayJump();
  EXPECT_EQ(first->audioSource->oneShotCount(), 1);
  // The static call goes to the first component's source, and the second one's stays unused.
  EXPECT_EQ(second->GetComponent<engine::AudioSource>()->oneShotCount(), 0);
}

TEST_F(AudioTest, FaultsInTheTablesAreReportedAndTheRestStillPlays) {
  nlohmann::json table = nlohmann::json::object();
  for (std::string_view name : SoundEffectList::kFieldNames)
    table[std::string(name)] = "Sounds/fx_" + std::string(name);
  // From here the table gets four different faults: a key left out, a value that is not text, a
  // path with no clip behind it, and a key that is no field.
  table.erase("jump");
  table["coinCollect"] = 7;
  table["ninjaLost"] = "Sounds/no_such_clip";
  table["extraSound"] = "Sounds/fx_jump";
  assets.Write("Sounds/SoundEffectList.json", table.dump());
  // One track names a missing clip and the other two have no entry, which are handled differently
  // below.
  assets.Write("Sounds/MusicList.json", R"({"menuMusic": "Sounds/music_missing"})");
  UseAssets();
  MakeEffects();
  MakeMusic();

  EXPECT_TRUE(Logged({"SoundEffectList", "jump", "missing"}));
  EXPECT_TRUE(Logged({"SoundEffectList", "coinCollect"}));
  EXPECT_TRUE(Logged({"SoundEffectList", "ninjaLost", "no_such_clip"}));
  EXPECT_TRUE(Logged({"SoundEffectList", "extraSound"}));
  EXPECT_TRUE(Logged({"MusicList", "menuMusic", "music_missing"}));
  EXPECT_TRUE(Logged({"MusicList", "inGameMusic", "missing"}));

  SoundEffects::PlayJump();
  SoundEffects::PlayCoinCollect();
  SoundEffects::PlayNinjaLost();
  // A field with a fault has no clip, and its shortcut then does nothing.
  EXPECT_EQ(effectsSource().oneShotCount(), 0);
  SoundEffects::PlayJumpLand();
  EXPECT_EQ(effectsSource().oneShotCount(), 1);

  // A path that is given but leads nowhere is not replaced by the default, so the menu stays
  // silent. The in-game track has no entry, and there the default path is used.
  MusicManager::PlayMenuMusic();
  EXPECT_FALSE(musicSource().isPlaying());
  MusicManager::PlayInGameMusic();  // the default track path, present in these assets
  EXPECT_TRUE(musicSource().isPlaying());
}

TEST_F(AudioTest, AMissingTableMeansSilenceNotACrash) {
  // The caches still have to be cleared after the removal, which UseAssets does.
  std::filesystem::remove(assets.path() / "Sounds/SoundEffectList.json");
  UseAssets();
  MakeEffects();
  // The report names the document as a whole, since there is no single field to blame.
  EXPECT_TRUE(Logged({"SoundEffectList", "(document)"}));
  SoundEffects::PlayJump();
  SoundEffects::PlayStarThrow(true);
  EXPECT_EQ(effectsSource().oneShotCount(), 0);
}

TEST_F(AudioTest, TheShippedTablesNameAClipForEveryField) {
  // Back to the roots in force before the fixture put its own in, so the real tables and clips are
  // loaded. Both caches must be emptied as well.
  engine::Resources::SetRoots(savedRoots);
  engine::Resources::ClearCache();
  engine::AudioClip::ClearCache();
  MakeEffects();
  MakeMusic();
  for (std::string_view name : SoundEffectList::kFieldNames)
    EXPECT_NE(*SoundEffects::soundList.Field(name), nullptr) << name;
  EXPECT_NE(MusicManager::instance->menuMusic, nullptr);
  EXPECT_NE(MusicManager::instance->inGameMusic, nullptr);
  EXPECT_NE(MusicManager::instance->inGameFastMusic, nullptr);
  // An empty log also rules out unknown keys, which the loop over the known fields cannot see. The
  // message after << is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_EQ(engine::Log::Captured().size(), 0u) << engine::Log::Captured().front();
}

TEST_F(AudioTest, TheTraceListsWhatWasStartedFrameByFrame) {
  MakeEffects();
  MakeMusic();
  // The trace is shared by the whole program, so entries from earlier must go before recording
  // starts.
  AudioTrace::Clear();
  AudioTrace::Enable(true);
  engine::Time::frameCount = 10;
  MusicManager::PlayMenuMusic();
  // The track is already playing, so this starts nothing and adds no entry.
  MusicManager::PlayMenuMusic();
  engine::Time::frameCount = 11;
  SoundEffects::PlayJump();
  // A null clip plays nothing and leaves no entry either.
  SoundEffects::PlaySoundFX(nullptr);
  MusicManager::StopMusic();
  MusicManager::MuteMusic(true);
  AudioTrace::Enable(false);
  // Recording is off by now, so this jump must not appear in the expected list.
  SoundEffects::PlayJump();

  const nlohmann::json expected = nlohmann::json::parse(R"([
      [10, "music", "play", "Sounds/music_menu"],
      [11, "effect", "play", "Sounds/fx_jump"],
      [11, "music", "stop", ""],
      [11, "music", "mute", ""]])");
  // Each entry holds the frame, the channel, the action and the clip's path, which is empty for
  // stop and mute. Six calls on the two managers while recording give four entries.
  EXPECT_EQ(AudioTrace::Json()["entries"], expected);
  AudioTrace::Clear();
}

}  // namespace
