// ResetProcessState puts back what a test or a run leaves in the process: each row changes one
// piece, sees the change, resets, and reads the value a fresh process starts with.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WindowMode.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "level/MissionRun.h"
#include "level/SectionPlacement.h"
#include "player/Ninja.h"
#include "player/NinjaInput.h"
#include "player/ShurikenManager.h"
#include "presentation/CameraFollow.h"
#include "progress/DataStorage.h"
#include "progress/PlayerMissionData.h"
#include "services/AdsService.h"
#include "services/AudioTrace.h"
#include "services/GamesService.h"
#include "services/HXInterstitialAds.h"
#include "services/HXRewardedAds.h"
#include "services/InHouseAdsService.h"
#include "services/SocialManager.h"
#include "storage/DateTime.h"
#include "support/TempDir.h"
#include "ui/MainPanel.h"
#include "ui/ScreenFlow.h"

namespace {

using namespace engine;

std::string Flag(bool on) { return on ? "yes" : "no"; }

// How many captured lines hold `text`, after `act` ran with the log captured.
int LinesAfter(const std::function<void()>& act, const std::string& text) {
  // Quiet stays on after the call; only the capture is switched off again. The lines captured
  // earlier are dropped before `act` runs, so they are not counted.
  Log::SetQuiet(true);
  Log::SetCapture(true);
  Log::ClearCaptured();
  act();
  int n = 0;
  // The comparison is true for a line that holds the text and adds 1; other lines add 0.
  for (const std::string& line : Log::Captured()) n += line.find(text) != std::string::npos;
  Log::SetCapture(false);
  Log::ClearCaptured();
  return n;
}

// One row of the table. `read` turns the state into text, so numbers, flags and pointers all go
// through the same comparison. It runs twice, after `change` and after the reset, and some rows
// have to act in order to read: they toggle the window mode or provoke a warning.
struct Piece {
  const char* name;
  std::function<void()> change;
  std::function<std::string()> read;
  std::string fresh;
};

// A distance other than 0 tells this run from the one Current() gives when none is installed.
struct FarRun : MissionRun {
  int TravelDistance() const override { return 42; }
};
struct AnyFlow : ScreenFlow {};

// Owns what the rows install by pointer or reach through `this`: the run, the flow, the world and
// the counter. gtest calls TearDown before it destroys the fixture, so the reset there lets go of
// them while they still exist.
class ProcessStateTest : public ::testing::Test {
 protected:
  // Also needed when the ASSERT in the loop fails, because that leaves the test before the row's
  // own reset.
  void TearDown() override { ResetProcessState(); }

  testsupport::TempDir dir;
  World world;
  FarRun run;
  AnyFlow flow;
  int applied = 0;
  // Shows whether a callback is still kept somewhere: the fixture holds one reference, and a
  // stored callback with a copy raises the count above 1.
  std::shared_ptr<int> token = std::make_shared<int>(0);
  // What the global stream must draw first after a reset: the first number of a generator seeded
  // with 1. It comes from a separate generator, so working it out does not advance the global one.
  const int firstDraw = RandomGenerator(1).Range(0, 1 << 30);

  // The expected texts are worked out while the table is built, before any row has changed
  // something. The lambdas capture `this`, so the rows must not outlive the fixture.
  std::vector<Piece> Pieces() {
    return {
        {"frame clock",
         [] {
           Time::timeScale = 0.25f;
           Time::frameCount = 99;
           Time::unscaledTime = 3.0;
         },
         [] { return fmt::format("{} {} {}", Time::timeScale, Time::frameCount, Time::unscaledTime); }, "1 0 0"},
        {"held key", [] { Input::FeedKey(SDL_SCANCODE_J, true); }, [] { return Flag(Input::GetKey(SDL_SCANCODE_J)); },
         "no"},
        {"unknown pad button warned once", [] { LinesAfter([] { Input::GetButton("NoSuchButton"); }, ""); },
         [] { return std::to_string(LinesAfter([] { Input::GetButton("NoSuchButton"); }, "unknown gamepad button")); },
         "1"},
        {"global random stream", [] { Random::InitState(77); },
         [this] { return std::to_string(Random::Range(0, 1 << 30)); }, std::to_string(firstDraw)},
        {"window mode and its applier",
         [this] {
           // The applier does nothing but count its calls, which lets the read below find out
           // whether it is still installed.
           WindowMode::Install([this](bool) { ++applied; }, false);
           WindowMode::Set(true);
         },
         [this] {
           // The mode is read before the toggles change it, and the count is taken as a starting
           // point because earlier calls may have raised it already.
           const bool full = WindowMode::fullscreen();
           const int before = applied;
           // Two toggles end in the mode they began with. An applier that is still installed
           // raises the count on the way; after the reset nobody is told and the difference is 0.
           WindowMode::Toggle();
           WindowMode::Toggle();
           return Flag(full) + " applied " + std::to_string(applied - before);
         },
         "no applied 0"},
        {"preferences", [] { Preferences::SetInt("PROCESS_TEST", 5); },
         [] { return std::to_string(Preferences::GetInt("PROCESS_TEST", 0)); }, "0"},
        {"platform", [] { Platform::SetHeadless(true); }, [] { return Flag(Platform::headless()); }, "no"},
        {"language", [] { ASSERT_TRUE(Localization::SetLanguage("fr")); },
         [] { return Localization::language() + " " + Flag(Localization::Find("PLAY") != nullptr); }, "en no"},
        {"log counts",
         [] {
           // Capture has to be on before the error is logged, or the list of captured lines would
           // stay empty and only the error count would change.
           Log::SetQuiet(true);
           Log::SetCapture(true);
           Log::Error("counted");
         },
         [] { return fmt::format("{} {}", Log::ErrorCount(), Log::Captured().size()); }, "0 0"},
        {"world without physics warned once",
         [this] { LinesAfter([this] { world.CreateGameObject("a")->AddComponent<Rigidbody2D>(); }, ""); },
         [this] {
           // The change has used up the one warning, so this body adds no line and the text is
           // "0". After the reset the warning is due again and the same call gives "1". The
           // gamepad button row works the same way.
           return std::to_string(
               LinesAfter([this] { world.CreateGameObject("b")->AddComponent<Rigidbody2D>(); }, "has no Physics2D"));
         },
         "1"},
        {"camera shake", [] { Camera::SetShakeEnabled(false); }, [] { return Flag(Camera::shakeEnabled()); }, "yes"},
        {"listener volume", [] { AudioListener::SetVolume(0.25f); },
         [] { return fmt::format("{}", AudioListener::volume()); }, "1"},
        {"screen size", [] { Screen::SetSize(1024, 600); },
         [] { return fmt::format("{}x{}", Screen::width(), Screen::height()); }, "800x480"},
        {"texture decoding put off", [] { Texture::SetDeferDecoding(true); },
         [] { return Flag(Texture::deferDecoding()); }, "no"},
        {"pool start counts", [] { ObjectPool::SetStartCountScale(3); },
         [] { return std::to_string(ObjectPool::startCountScale()); }, "1"},
        {"clock override", [] { DateTime::SetNowOverride(DateTime::FromCivil(2001, 2, 3)); },
         [] { return Flag(DateTime::Now().Ticks() == DateTime::FromCivil(2001, 2, 3)->Ticks()); }, "no"},
        {"interstitial count and the in-house card",
         [] {
           HXInterstitialAds::Initialize(4);
           HXInterstitialAds::ReturnToMenu(false);
           InHouseAdsService::Shared().Show(InHouseAdsService::kInterstitialZone, nullptr);
         },
         [] {
           // Several pieces share one text, so after the reset each of them must be back for the
           // row to pass: the counter at 0, the limit at 2, no current service and no card.
           return fmt::format("{}/{} ads {} card {}", HXInterstitialAds::playCounter(),
                              HXInterstitialAds::showAdsPlays(), Flag(!AdsService::IsNull()),
                              Flag(InHouseAdsService::Shared().showing()));
         },
         "0/2 ads no card no"},
        {"pending video's callback",
         [this] {
           AdsService::SetCurrent(&InHouseAdsService::Shared());
           // The callback carries a copy of the token. While it is kept as pending the count is
           // above 1; when the reset destroys it, the count falls back to 1 and the row reads
           // "no".
           HXRewardedAds::ShowVideoAd([t = token](bool, bool) {});
           // The service is taken away again, so what the row watches is the kept callback and not
           // the current service.
           AdsService::SetCurrent(nullptr);
         },
         [this] { return Flag(token.use_count() > 1); }, "no"},
        {"main menu's video flag", [] { MainPanel::videoAdAvailable = true; },
         [] { return Flag(MainPanel::videoAdAvailable); }, "no"},
        {"ninja's power-ups and moves",
         [] {
           Ninja::coinMagnetOn = Ninja::heatSeekingOn = Ninja::m_winTriggered = true;
           Ninja::coinMagnetTimer = 2.0f;
           // These two are true in a fresh process, unlike the flags above, so the change has to
           // switch them off.
           Ninja::tutorialCanFire = Ninja::tutorialCanDive = false;
         },
         [] {
           return fmt::format("{}{}{} {} {}{}", Flag(Ninja::coinMagnetOn), Flag(Ninja::heatSeekingOn),
                              Flag(Ninja::m_winTriggered), Ninja::coinMagnetTimer, Flag(Ninja::tutorialCanFire),
                              Flag(Ninja::tutorialCanDive));
         },
         "nonono 0 yesyes"},
        {"ninja's input",
         [] {
           NinjaInput::attackPressed = true;
           NinjaInput::swipeTouchID = NinjaInput::attackInput = 3;
           NinjaInput::inputState = NinjaInputState::PRESSING_JUMP;
         },
         [] {
           // The state is compared by its number, here and in the expected text, so the row still
           // holds if the enum's values are reordered.
           return fmt::format("{} {} {} {}", Flag(NinjaInput::attackPressed), NinjaInput::swipeTouchID,
                              NinjaInput::attackInput, static_cast<int>(NinjaInput::inputState));
         },
         fmt::format("no -1 -1 {}", static_cast<int>(NinjaInputState::NONE))},
        {"shuriken catalogue",
         [] {
           Log::SetQuiet(true);  // no save is open: the catalogue reports it
           ShurikenManager::InitializeWith(ShurikenList{{ShurikenData{}}});
         },
         [] { return std::to_string(ShurikenManager::shurikenList().shurikens.size()); }, "0"},
        {"open save",
         [this] {
           // The folder must be set before Initialize opens the save, which keeps the file inside
           // this test's temporary folder.
           DataStorage::SetDataDirectory(dir.path());
           DataStorage::Initialize();
         },
         [] { return Flag(DataStorage::saveFile() != nullptr); }, "no"},
        {"run's gold and health",
         [] {
           PlayerMissionData::SetGold(7);
           PlayerMissionData::SetHealth(2);
         },
         [] { return fmt::format("{} {}", PlayerMissionData::Gold(), PlayerMissionData::Health()); }, "0 0"},
        {"section placement cost", [] { SectionPlacement::Link({}); },
         [] { return Flag(SectionPlacement::totalSeconds() > 0.0); }, "no"},
        {"camera follow", [] { CameraFollow::SetCameraActive(false); },
         [] { return Flag(CameraFollow::m_isCameraActive); }, "yes"},
        {"audio trace",
         [] {
           // The reset has two things to undo: the trace must be off and its list empty.
           AudioTrace::Enable(true);
           AudioTrace::Record("ninja", "play", "jump");
         },
         [] { return Flag(AudioTrace::enabled()) + " " + std::to_string(AudioTrace::entries().size()); }, "no 0"},
        {"local games service",
         [this] {
           // Preferences are opened on a file in the temporary folder before the service starts,
           // so whatever is stored through them stays there.
           Preferences::Open(dir.path() / "prefs.json");
           SocialManager::Initialize();
         },
         [] { return Flag(!GamesService::IsNull()); }, "no"},
        {"installed run and screen flow",
         [this] {
           // Both are pointers to fixture members. The read calls Current() after the reset as
           // well, so it must still give a run then, one with distance 0 where FarRun gives 42.
           MissionRun::Install(&run);
           ScreenFlow::Install(&flow);
         },
         [] { return fmt::format("{} {}", MissionRun::Current().TravelDistance(), Flag(ScreenFlow::Installed())); },
         "0 no"},
    };
  }
};

TEST_F(ProcessStateTest, EveryPieceAGameOrTestChangesIsBackToAFreshProcessAfterTheReset) {
  for (const Piece& piece : Pieces()) {
    // Adds the row's name to a failure message, which would otherwise show only two short texts.
    SCOPED_TRACE(piece.name);
    piece.change();
    // An ASSERT, because a row whose change is not visible would pass the check after the reset
    // without proving anything.
    ASSERT_NE(piece.read(), piece.fresh) << "the change did not take";
    ResetProcessState();
    // An EXPECT, so one piece left behind does not hide the rows after it. This read comes after
    // the row's reset, so what it does itself, such as giving a warning or quieting the log, is
    // still there when the next row starts.
    EXPECT_EQ(piece.read(), piece.fresh);
  }
}

}  // namespace
