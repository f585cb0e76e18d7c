/*
 * Checks clip loading, clip lengths, source playback and volume rules against small WAV files
 * written to a temporary directory and Ogg bytes built by hand. The main fixture starts audio
 * silent and makes its directory the sole resource root, so a name such as Sounds/beep resolves
 * there; tests then move playback along with world frames of a chosen length. A derived fixture
 * starts audio again on a named SDL driver. The length tests need neither, as they hand bytes or
 * paths straight to the readers. Roots, listener volume, time and log capture are process-wide, so
 * the fixture resets them after a test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/Wav.h"

namespace {
using namespace engine;
namespace fs = std::filesystem;

// Appends the value low byte first, the order Ogg headers use: 22050 is 0x5622, so the bytes are
// 22 56 00 00 in hex.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// 16-bit mono PCM of the given length, silence.
std::vector<std::uint8_t> Wav(float seconds, std::uint32_t rate = 22050) {
  return testsupport::SilentWav(seconds, rate);
}

// Searches the captured lines for a substring, so log capture must be on before the action whose
// message is wanted.
bool Logged(std::string_view part) {
  for (const auto& line : Log::Captured())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    AudioListener::SetVolume(1.0f);
    Audio::Init(true);
    root = fs::temp_directory_path() / ("tobikage-audio-" + std::to_string(::getpid()));
    fs::create_directories(root / "Sounds");
    Write("Sounds/beep.wav", Wav(0.5f));
    // The name ends in .wav but the bytes hold no RIFF header, so the lookup succeeds and the
    // failure has to come from reading the contents.
    Write("Sounds/noise.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'});
    // Taken before SetRoots replaces the list, since TearDown puts this copy back.
    saved = Resources::Roots();
    Resources::SetRoots({root});
    Log::SetCapture(true);
    Log::ClearCaptured();
  }
  void TearDown() override {
    Log::SetCapture(false);
    // Sources go while audio is still up, and the clip cache is emptied after the shutdown, so
    // nothing playing outlives the clip it uses.
    world.Clear();
    Audio::Shutdown();
    AudioClip::ClearCache();
    AudioListener::SetVolume(1.0f);
    Resources::SetRoots(saved);
    fs::remove_all(root);
    Time::Reset();
  }
  // The parent directory must exist already. The temporary stream closes at the end of the
  // statement, so the bytes can be read back as soon as this returns.
  void Write(const std::string& rel, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(root / rel, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The world owns the object, so the pointer is good until world.Clear(). Play-on-awake is turned
  // off so that a test's own Play call is what starts the sound.
  AudioSource* NewSource() {
    GameObject* go = world.CreateGameObject("speaker");
    auto* s = go->AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);
    return s;
  }

  fs::path root;
  std::vector<fs::path> saved;
  World world;
};

TEST_F(AudioTest, SilentBackendTracksPlayingByClipLengthOnRealTime) {
  auto clip = AudioClip::Load("Sounds/beep");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
  AudioSource* s = NewSource();
  s->SetClip(clip);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Time::timeScale = 0.0f;  // a frozen game does not hold the sound
  // Four frames reach 0.4 s of the 0.5 s clip. The next one is 0.11 s, not 0.1 s, so the total of
  // 0.51 s is clearly past the end whatever the float rounding.
  for (int i = 0; i < 4; ++i) world.Frame(0.1f, false);
  EXPECT_TRUE(s->isPlaying());
  world.Frame(0.11f, false);
  EXPECT_FALSE(s->isPlaying());

  s->SetLoop(true);
  s->Play();
  // Two seconds is four times the clip's length, so a source still playing here must have looped.
  for (int i = 0; i < 20; ++i) world.Frame(0.1f, false);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());

  // Play without a clip is harmless and leaves the source stopped.
  s->SetClip(nullptr);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ListenerVolumeScalesEverySourceExceptThoseThatIgnoreIt) {
  AudioSource* effects = NewSource();
  AudioSource* music = NewSource();
  effects->SetVolume(0.8f);
  music->SetVolume(0.5f);
  music->SetIgnoreListenerVolume(true);
  AudioListener::SetVolume(0.0f);
  // The effective volume is the source's own times the listener's, here 0.8 * 0. The music source
  // skips that factor and keeps its 0.5.
  EXPECT_EQ(effects->effectiveVolume(), 0.0f);
  EXPECT_EQ(music->effectiveVolume(), 0.5f);
  // The listener volume is clamped to 1, so effects come back to 0.8 and not 1.6.
  AudioListener::SetVolume(2.0f);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_FLOAT_EQ(effects->effectiveVolume(), 0.8f);
  // Mute wins over ignoreListenerVolume: the effective volume drops to 0 even though the listener
  // is at full.
  music->SetMute(true);
  EXPECT_EQ(music->effectiveVolume(), 0.0f);
  // A muted source still plays.
  music->SetClip(AudioClip::Silent("tune", 10.0f));
  music->Play();
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndLeaveTheMainClipAlone) {
  AudioSource* s = NewSource();
  auto jump = AudioClip::Silent("jump", 0.2f);
  auto coin = AudioClip::Silent("coin", 0.2f);
  s->PlayOneShot(jump);
  s->PlayOneShot(coin, 0.5f);
  // A null one-shot is dropped: the count stays at 2 and the last one-shot is still coin.
  // isPlaying follows the main clip, so it is false while both sounds overlap.
  s->PlayOneShot(nullptr);
  EXPECT_EQ(s->oneShotCount(), 2);
  EXPECT_EQ(s->lastOneShot(), coin);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, MissingOrBrokenClipsAreReportedOnceAndPlayNothing) {
  EXPECT_EQ(AudioClip::Load("Sounds/nothing"), nullptr);
  // The second load must fail as quietly as the first failed loudly, so the count of matching log
  // lines below has to be 1.
  EXPECT_EQ(AudioClip::Load("Sounds/nothing"), nullptr);
  int reports = 0;
  for (const auto& line : Log::Captured()) reports += line.find("Sounds/nothing") != std::string::npos ? 1 : 0;
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(AudioClip::Load("Sounds/noise"), nullptr);
  EXPECT_TRUE(Logged("noise.wav"));
}

TEST_F(AudioTest, TemplateFieldsConfigureTheSourceAndPlayOnAwake) {
  auto json = nlohmann::json::parse(R"({"clip": "Sounds/beep", "loop": true, "volume": 0.25,
                                        "ignoreListenerVolume": true})");
  // The object starts dormant so that the fields are in place before it awakens. Awaken is the
  // point where play-on-awake acts, and it needs the clip by then.
  GameObject* go = world.CreateDormant("music");
  auto* s = go->AddComponent<AudioSource>();
  s->Deserialize(Fields(json, "Templates/Music.json"));
  world.Awaken(*go);
  ASSERT_NE(s->clip(), nullptr);
  EXPECT_TRUE(s->loop());
  EXPECT_EQ(s->volume(), 0.25f);
  EXPECT_TRUE(s->ignoreListenerVolume());
  EXPECT_TRUE(s->isPlaying());  // playOnAwake defaults to on
  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying());

  // A clip that can't be found leaves the source without one, and the warning names both the
  // template and the key so the bad data can be traced.
  auto bad = nlohmann::json::parse(R"({"clip": "Sounds/gone", "playOnAwake": false})");
  GameObject* other = world.CreateDormant("other");
  auto* t = other->AddComponent<AudioSource>();
  t->Deserialize(Fields(bad, "Templates/Other.json"));
  world.Awaken(*other);
  EXPECT_EQ(t->clip(), nullptr);
  EXPECT_TRUE(Logged("Templates/Other.json: key 'clip'"));
}

TEST(AudioClipLength, ReadsWavAndOggHeadersAndRejectsOtherBytes) {
  EXPECT_NEAR(AudioClip::LengthOf(Wav(1.5f, 44100)), 1.5f, 1e-4f);
  auto cut = Wav(1.0f);
  cut.resize(cut.size() / 2);  // claims more data than it holds
  // One second is 44100 bytes of samples behind a 44-byte header. Half of the file leaves 22028
  // sample bytes, about 0.4995 s, so the length comes from the bytes present and not from the size
  // the header claims.
  EXPECT_NEAR(AudioClip::LengthOf(cut), 0.5f, 0.01f);

  std::vector<std::uint8_t> ogg{'O', 'g', 'g', 'S'};
  // Pads the first page's header to 28 bytes, 27 fixed ones and a one-entry segment table, so that
  // the Vorbis identification packet starts where a reader looks for it.
  ogg.resize(28, 0);
  ogg.insert(ogg.end(), {0x01, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2});
  Put32(ogg, 22050);
  ogg.resize(100, 0);
  const size_t last = ogg.size();
  ogg.insert(ogg.end(), {'O', 'g', 'g', 'S', 0, 4});
  // The last page's 64-bit sample position, low half first. 44100 samples at a rate of 22050 give
  // the 2 seconds expected.
  Put32(ogg, 44100);
  Put32(ogg, 0);
  ogg.resize(last + 27 + 10, 0);
  EXPECT_NEAR(AudioClip::LengthOf(ogg), 2.0f, 1e-4f);

  // A negative length means "not a clip". The three inputs are no bytes at all, a WAV that stops
  // at its data tag, and an Ogg too short for a page header.
  EXPECT_LT(AudioClip::LengthOf({}), 0.0f);
  const std::vector<std::uint8_t> riffOnly{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a'};
  EXPECT_LT(AudioClip::LengthOf(riffOnly), 0.0f);
  const std::vector<std::uint8_t> oggNoHeader{'O', 'g', 'g', 'S', 1, 2, 3};
  EXPECT_LT(AudioClip::LengthOf(oggNoHeader), 0.0f);
}

// Sounds are timed from their files' headers alone: the length read from a file piece by
// piece is the one read from all of its bytes, for long files and odd ones alike.
TEST(AudioClipLength, AFileIsTimedFromItsHeadersAsFromAllOfItsBytes) {
  auto withChunk = Wav(3.0f, 44100);                                                       // 264 600 bytes of samples
  const std::vector<std::uint8_t> list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};  // odd size, padded
  // Offset 36 is between the format chunk and the data chunk. The chunk says 3 bytes but takes 4
  // with its padding, so a reader that skips just 3 would miss the data chunk.
  withChunk.insert(withChunk.begin() + 36, list.begin(), list.end());
  auto cut = Wav(2.0f, 44100);
  cut.resize(cut.size() / 3);
  // Ogg files past the 128 KiB searched first from the end: the last page in that end, and the
  // last page far before it (the whole file is searched then).
  auto ogg = [](size_t lastPageAt, size_t size) {
    std::vector<std::uint8_t> b{'O', 'g', 'g', 'S'};
    b.resize(28, 0);
    b.insert(b.end(), {0x01, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2});
    Put32(b, 22050);
    b.resize(lastPageAt, 0);
    b.insert(b.end(), {'O', 'g', 'g', 'S', 0, 4});
    Put32(b, 66150);
    Put32(b, 0);
    // In near.ogg the last page is 100 bytes from the end. In far.ogg it is at 1000 while the
    // final 128 KiB begin at 268928, so the first search finds nothing.
    b.resize(size, 0);
    return b;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    float seconds;  // below 0: not a clip
  };
  const std::vector<Case> cases = {
      {"plain.wav", Wav(1.5f, 44100), 1.5f},
      {"chunk.wav", withChunk, 3.0f},
      {"cut.wav", cut, 2.0f / 3.0f},
      {"near.ogg", ogg(300000, 300100), 3.0f},
      {"far.ogg", ogg(1000, 400000), 3.0f},
      {"noise.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'}, -1.0f},
      {"empty.wav", {}, -1.0f},
  };
  const fs::path dir = fs::temp_directory_path() / ("tobikage-cliplength-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const Case& c : cases) {
    std::ofstream(dir / c.name, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    const float fromFile = AudioClip::LengthOfFile(dir / c.name);
    // Exact equality ties the two readers together; the check against known seconds catches both
    // being wrong in the same way.
    EXPECT_EQ(fromFile, AudioClip::LengthOf(c.bytes)) << c.name;
    if (c.seconds < 0.0f)
      EXPECT_LT(fromFile, 0.0f) << c.name;
    else
      EXPECT_NEAR(fromFile, c.seconds, 1e-3f) << c.name;
  }
  EXPECT_LT(AudioClip::LengthOfFile(dir / "missing.wav"), 0.0f);
  fs::remove_all(dir);
}

class AudioDeviceTest : public AudioTest {
 protected:
  // Call it before Audio::Init, which is when the driver gets chosen. The first call alone saves
  // the old value, with an empty string for a variable that was not set.
  void SetDriver(const char* driver) {
    const char* v = std::getenv("SDL_AUDIODRIVER");
    if (!savedDriver) savedDriver = v ? v : "";
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  void TearDown() override {
    // Audio shuts down before the variable is restored. No saved value means SetDriver was not
    // called, and the environment is then left alone.
    AudioTest::TearDown();
    if (savedDriver && !savedDriver->empty())
      setenv("SDL_AUDIODRIVER", savedDriver->c_str(), 1);
    else if (savedDriver)
      unsetenv("SDL_AUDIODRIVER");
  }
  std::optional<std::string> savedDriver;
};

TEST_F(AudioDeviceTest, NoDeviceFallsBackToSilence) {
  SetDriver("no-such-driver");
  Audio::Init(false);
  EXPECT_TRUE(Audio::silent());
  EXPECT_TRUE(Logged("audio: silent"));
  AudioSource* s = NewSource();
  s->SetClip(AudioClip::Load("Sounds/beep"));
  s->Play();
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioDeviceTest, ADeviceMixesAndStopsClips) {
  SetDriver("dummy");
  Audio::Init(false);
  if (Audio::silent()) GTEST_SKIP() << "no dummy audio driver here";
  auto clip = AudioClip::Load("Sounds/beep");
  ASSERT_NE(clip, nullptr);
  ASSERT_NE(clip->chunk(), nullptr);
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  AudioSource* a = NewSource();
  AudioSource* b = NewSource();
  a->SetClip(clip);
  // Looping keeps the clip from running out on the device while the checks run. Both sources share
  // one clip, so stopping b must not silence a.
  a->SetLoop(true);
  a->Play();
  b->PlayOneShot(clip);
  EXPECT_TRUE(a->isPlaying());
  AudioListener::SetVolume(0.5f);
  b->Stop();
  EXPECT_TRUE(a->isPlaying());
  a->Stop();
  EXPECT_FALSE(a->isPlaying());
}

}  // namespace
