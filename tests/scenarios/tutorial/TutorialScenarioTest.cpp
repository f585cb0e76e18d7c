// The first launch through the real executable, headless, from an empty data folder: "play"
// starts the tutorial; every lesson is played on something that needs its move and none passes
// without it; the cards' prompts name the keys bound now (a rebinding too) or the gamepad's
// buttons; throws are refused before the shooting card; the shooting section repeats until a
// lantern breaks; the end card's gems, the main menu, the save, and a second launch that goes
// straight to the main menu.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TutorialRun.h"
#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

using namespace tutorialrun;

std::filesystem::path ShotDir() { return testsupport::ShotDir("tutorial"); }

std::string Shot(const char* name) { return (ShotDir() / name).string(); }

using testsupport::WriteScript;

testsupport::GameRun Play(const testsupport::TempDir& dir, const std::string& script, int frames,
                          const std::string& screenshot = {}) {
  std::vector<std::string> args{"--frames", std::to_string(frames), "--script", WriteScript(dir, script)};
  if (!screenshot.empty()) {
    args.push_back("--screenshot");
    args.push_back(screenshot);
  }
  return testsupport::RunGame(dir.path(), args);
}

int PoolInUse(const testsupport::GameRun& run, const std::string& templ) {
  for (const auto& p : run.report.value("pool", nlohmann::json::array()))
    if (p.value("template", "") == templ) return p.value("inUse", -1);
  return -1;
}

int Gems(const testsupport::GameRun& run) { return run.report["player"].value("gems", -1); }
int Step(const testsupport::GameRun& run) { return run.report["run"].value("tutorialStep", -1); }
std::string Section(const testsupport::GameRun& run) { return run.report["run"].value("tutorialSection", ""); }

/// Each card's picture, taken one frame before the script presses its start.
std::string CardShots() {
  return At(kHoldCard, "screenshot " + Shot("card_0_hold.png")) +
         At(kJumpCard, "screenshot " + Shot("card_1_jump.png")) +
         At(kSlideCard, "screenshot " + Shot("card_2_slide.png")) +
         At(kDiveCard, "screenshot " + Shot("card_3_dive.png")) +
         At(kShootCard, "screenshot " + Shot("card_4_shoot.png")) + At(kEndCard, "screenshot " + Shot("card_end.png"));
}

/// Each lesson at its move in the keyboard run: over the gap, the air jump to the ledge, under
/// the beam, through the dummy, the dive through the bridge.
std::string LessonShots() {
  return At(300, "screenshot " + Shot("lesson_gap.png")) + At(405, "screenshot " + Shot("lesson_ledge.png")) +
         At(735, "screenshot " + Shot("lesson_beam.png")) + At(826, "screenshot " + Shot("lesson_dummy.png")) +
         At(1196, "screenshot " + Shot("lesson_dive.png"));
}

}  // namespace

TEST(TutorialScenario, FirstLaunchPlaysTheTutorialWithTheKeyboardToTheMainMenuAndSavesIt) {
  testsupport::TempDir dir;
  const auto run = Play(dir, Whole() + CardShots() + LessonShots() + At(kLeave, "click StartButton"), kLeave + 30,
                        Shot("main_menu_after_tutorial.png"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.report.value("errors", -1), 0) << run.output;
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"MainPanel"});
  EXPECT_EQ(Gems(run), 10);
  // The shurikens still flying when the last lesson ended stay frozen under the end card, as
  // under a won mission's screens, and are taken back on the way to the menu.
  EXPECT_EQ(PoolInUse(run, "Shuriken"), 0);

  // The save holds the played tutorial and the gems.
  DataStorage::SetDataDirectory(dir.path() / "data");
  DataStorage::Initialize();
  EXPECT_TRUE(DataStorage::tutorialPlayed());
  EXPECT_EQ(PlayerStats::PlayerGems(), 10);
  DataStorage::Shutdown();

  // A second launch: "play" goes to the main menu.
  const auto again = Play(dir, "at 20 click PlayButton\n", 60);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(testsupport::StackOf(again), std::vector<std::string>{"MainPanel"});
  EXPECT_FALSE(again.report["run"].value("tutorialMode", true));
}

// Each lesson reached with the right moves, then left to itself for fifteen seconds: it never
// passes. The gap and the wide gap drop the ninja into their pits, the low beam and the dummy
// knock it back again and again, the bridge carries it into the restart column, and the
// shooting section comes round again.
TEST(TutorialScenario, NoLessonPassesWithoutItsMove) {
  struct Case {
    const char* lesson;
    std::string script;
    int from;
    int step;
    const char* section;
  };
  const Case cases[] = {
      {"jump", At(20, "click PlayButton") + At(40, "click StartButton") + At(60, "click StartButton"), 60, 1,
       "TutorialSingleJump"},
      {"double jump",
       At(20, "click PlayButton") + At(40, "click StartButton") + At(60, "click StartButton") + Key("Up", 268, 272),
       272, 1, "TutorialSingleJump"},
      {"a single jump at the wide gap",
       At(20, "click PlayButton") + At(40, "click StartButton") + At(60, "click StartButton") + Key("Up", 268, 272) +
           Key("Up", 378, 381),
       381, 1, "TutorialSingleJump"},
      {"slide", JumpLesson() + At(kStartSlide, "click StartButton"), kStartSlide, 2, "TutorialSlide"},
      {"dummy", JumpLesson() + At(kStartSlide, "click StartButton") + Key("Down", 715, 760), 760, 2, "TutorialSlide"},
      {"dive", JumpLesson() + SlideLesson() + At(kStartDive, "click StartButton"), kStartDive, 3,
       "TutorialDiveIntoBridge"},
      {"throw", JumpLesson() + SlideLesson() + DiveLesson() + At(kStartShoot, "click StartButton"), kStartShoot, 4,
       "TutorialShoot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lesson);
    testsupport::TempDir dir;
    const auto run = Play(dir, c.script, c.from + 900);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Step(run), c.step);
    EXPECT_EQ(Section(run), c.section);
    EXPECT_EQ(Gems(run), 0);
    EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"TutorialGamePanel"});
  }
}

TEST(TutorialScenario, CardsFreezeTheGameOnTheTempleAndPlayResumesFromThem) {
  testsupport::TempDir dir;
  // On the first card: frozen, in tutorial mode, the first section already placed.
  const auto first = Play(dir, "at 20 click PlayButton\n", 40);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(testsupport::StackOf(first), std::vector<std::string>{"TutorialGamePanel"});
  EXPECT_EQ(first.report.value("timeScale", -1.0), 0.0);
  EXPECT_TRUE(first.report["run"].value("tutorialMode", false));
  EXPECT_EQ(PoolInUse(first, "TutorialWin"), 1);
  EXPECT_EQ(PoolInUse(first, "TutoralItem"), 1);

  // Started from the jump card: running.
  const auto playing = Play(dir, JumpLesson(), 200);
  ASSERT_EQ(playing.exitCode, 0) << playing.output;
  EXPECT_EQ(playing.report.value("timeScale", -1.0), 1.0);
  EXPECT_EQ(playing.report["ninja"].value("state", ""), "Running");

  // The first section's end: frozen under the slide card, the slide section placed instead.
  const auto slideCard = Play(dir, JumpLesson(), kSlideCard);
  ASSERT_EQ(slideCard.exitCode, 0) << slideCard.output;
  EXPECT_EQ(slideCard.report.value("timeScale", -1.0), 0.0);
  EXPECT_EQ(Step(slideCard), 2);
  EXPECT_EQ(PoolInUse(slideCard, "TutoralItem"), 0);
  EXPECT_EQ(PoolInUse(slideCard, "TutorialWin"), 1);
  EXPECT_EQ(PoolInUse(slideCard, "LowBeam"), 1);
  EXPECT_EQ(PoolInUse(slideCard, "TestEnemy"), 1);
}

// The cards name the controls of the device pressed last for play: the keys beside the gestures
// while only controls were clicked, the keys bound now once a key was (a rebinding kept in the
// preferences, slot by slot, as the settings screen writes it), the gamepad's buttons after a
// button; a click on a card's start changes nothing; the hint during play names them too.
TEST(TutorialScenario, PromptsNameTheReboundKeysOrTheGamepadsButtons) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.path() / "data");
  std::ofstream(dir.path() / "data" / "preferences.json")
      << R"({"BIND_KEY_JUMP_1": "K", "BIND_KEY_JUMP_2": "W", "BIND_KEY_JUMP_3": ""})";
  const std::string opening = At(20, "click PlayButton") + At(40, "click StartButton");
  const auto clicks = Play(dir, opening, 45);
  ASSERT_EQ(clicks.exitCode, 0) << clicks.output;
  EXPECT_EQ(clicks.report["run"].value("tutorialCardPrompt", ""),
            "Jump: K / W or tap or swipe up on the left\n"
            "Double jump: K / W or tap or swipe up on the left again in the air");

  // A key pressed on the first card; the click on its start (a press on a control) leaves the
  // keyboard the device.
  const auto keys = Play(dir, Key("F5", 30, 31) + opening, 45, Shot("card_1_jump_keys.png"));
  EXPECT_EQ(keys.report["run"].value("tutorialCardPrompt", ""), "Jump: K / W\nDouble jump: K / W again in the air");

  const auto pad = Play(dir, opening + Key("F5", 41, 42) + At(43, "sdl button down 0 y") + At(44, "sdl button up 0 y"),
                        46, Shot("card_1_jump_gamepad.png"));
  EXPECT_EQ(pad.report["run"].value("tutorialCardPrompt", ""), "Jump: A\nDouble jump: A again in the air");

  // The hint before the gap, with the keys; it goes with its animation.
  const std::string play = Key("F5", 30, 31) + opening + At(60, "click StartButton");
  const auto hint = Play(dir, play, 240, Shot("hint_jump_keys.png"));
  EXPECT_EQ(hint.report["run"].value("tutorialHintPrompt", ""), "K / W");
  const auto after = Play(dir, play, 300);
  EXPECT_EQ(after.report["run"].value("tutorialHintPrompt", "?"), "");
}

// A player who clicks "play" with the mouse and then plays with the keys is shown keys: the
// clicks on the title and the cards choose no device, the first press for play does, and the
// prompts, the touch areas and the hint's finger follow each switch between keys and touch.
TEST(TutorialScenario, PromptsFollowTheDeviceOfPlayNotTheClicksOnControls) {
  testsupport::TempDir dir;
  // The title's PLAY and the first card's start clicked with the mouse, through SDL's events, at
  // the button's centre (the middle of the window, 71% down).
  const std::string clicks =
      At(20, "sdl mouse down 0.5 0.71") + At(21, "sdl mouse up 0.5 0.71") + At(40, "click StartButton");
  const std::string keysText = "Jump: Up / W / Space\nDouble jump: Up / W / Space again in the air";
  const std::string touchText =
      "Jump: tap or swipe up on the left\nDouble jump: tap or swipe up on the left again in the air";
  // A swipe up on the left half during play.
  const std::string swipe = At(150, "touch down 0 0.2 0.7") + At(152, "touch move 0 0.2 0.5") +
                            At(154, "touch move 0 0.2 0.3") + At(156, "touch up 0 0.2 0.3");
  struct Case {
    const char* what;
    std::string script;
    int frames;
    std::string card;
    bool swipeArea;   // the swipe area is marked during play
    bool hintFinger;  // the hint before the first gap (frame 240) draws its finger
  };
  const std::string play = clicks + At(60, "click StartButton");
  const Case cases[] = {
      {"clicks only", clicks, 45,
       "Jump: Up / W / Space or tap or swipe up on the left\n"
       "Double jump: Up / W / Space or tap or swipe up on the left again in the air",
       false, false},
      {"clicks, then a key on the card", clicks + Key("Up", 42, 44), 46, keysText, false, false},
      {"clicks into play", play, 240, "", true, true},
      {"a key in play", play + Key("Up", 100, 103), 240, keysText, false, false},
      {"a key, then a swipe", play + Key("Up", 100, 103) + swipe, 240, touchText, true, true},
      {"a swipe, then a key again", play + swipe + Key("Down", 200, 203), 240, keysText, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = Play(dir, c.script, c.frames);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"TutorialGamePanel"});
    // The card's prompt is kept (and rewritten) while the card is hidden, so it shows the device
    // during play too.
    if (!c.card.empty()) {
      EXPECT_EQ(run.report["run"].value("tutorialCardPrompt", ""), c.card);
    }
    if (c.frames < 60) continue;
    const auto& marks = run.report["run"]["tutorialTouchMarks"];
    EXPECT_EQ(!marks["swipe"].is_null(), c.swipeArea) << marks.dump();
    EXPECT_EQ(marks.value("hintFinger", !c.hintFinger), c.hintFinger) << marks.dump();
    EXPECT_TRUE(marks["fire"].is_null()) << "the fire area is the shooting card's: " << marks.dump();
  }
}

namespace {
/// The sounds the game played from `from` on, before `to`, by name ("jump").
std::vector<std::string> SoundsBetween(const testsupport::GameRun& run, int from, int to) {
  std::vector<std::string> names;
  for (const auto& e : run.report["audio"].value("entries", nlohmann::json::array())) {
    const int frame = e[0].get<int>();
    if (frame < from || frame >= to || e[1] != "effect" || e[2] != "play") continue;
    const std::string path = e[3].get<std::string>();
    names.push_back(path.substr(path.rfind('/') + 1));
  }
  return names;
}
}  // namespace

// The dive lesson played with the mouse, tap to jump, through SDL's own events: a click on the
// left half jumps, then the press that begins the down swipe jumps again in the air before the
// swipe dives. A person's swipe comes a different time after the click each try, and takes
// 80 to 150 ms; at each of these the dive lands on the bridges, breaks through one and runs on
// under the restart column to the shooting card.
TEST(TutorialScenario, TheDiveLessonPassesByMouseWhenTheSwipeComesAnyHumanTimeAfterTheJump) {
  constexpr int kClick = 1166;  // the ninja most of a unit before the edge of the ledge
  struct Case {
    int delay;        // frames from the click's press to the swipe's press
    int swipeFrames;  // frames the swipe moves for
  };
  const Case cases[] = {{8, 5}, {15, 9}, {25, 6}, {35, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE("swipe " + std::to_string(c.delay) + " frames after the click");
    const int swipe = kClick + c.delay;
    std::string script = JumpLesson() + SlideLesson() + At(kStartDive, "click StartButton") +
                         At(kClick, "sdl mouse down 0.25 0.5") + At(kClick + 4, "sdl mouse up 0.25 0.5") +
                         At(swipe, "sdl mouse down 0.25 0.4");
    for (int i = 1; i <= c.swipeFrames; ++i)
      script += At(swipe + i, "sdl mouse move 0.25 " + std::to_string(0.4 + 0.3 * i / c.swipeFrames));
    script += At(swipe + c.swipeFrames + 1, "sdl mouse up 0.25 0.7");
    testsupport::TempDir dir;
    const auto run = Play(dir, script, kShootCard);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Step(run), 4);
    EXPECT_EQ(Section(run), "TutorialShoot");
    EXPECT_EQ(run.report.value("timeScale", -1.0), 0.0);
    // The click's jump, the swipe's air jump, the dive, the bridge, and the two coins under the
    // column (a dive that lands on the deck a step before its body meets it also thumps there).
    std::vector<std::string> sounds = SoundsBetween(run, kClick, kShootCard);
    std::erase(sounds, "jumpLand");
    EXPECT_EQ(sounds,
              (std::vector<std::string>{"jump", "jump", "ninjaDive", "bridgeBreak", "coinCollect", "coinCollect"}));
  }
}

TEST(TutorialScenario, ThrowingIsRefusedUntilTheShootingCard) {
  testsupport::TempDir dir;
  const auto refused = Play(dir, JumpLesson() + Key("Right", 120, 250), 255);
  ASSERT_EQ(refused.exitCode, 0) << refused.output;
  EXPECT_EQ(PoolInUse(refused, "Shuriken"), 0);

  const auto allowed = Play(
      dir,
      JumpLesson() + SlideLesson() + DiveLesson() + At(kStartShoot, "click StartButton") + Key("Right", 1480, 1580),
      1585);
  ASSERT_EQ(allowed.exitCode, 0) << allowed.output;
  EXPECT_GT(PoolInUse(allowed, "Shuriken"), 0);
}

TEST(TutorialScenario, TheShootingSectionRepeatsUntilALanternBreaks) {
  testsupport::TempDir dir;
  // Through the shooting section without a throw: the shooting card again, its section reloaded.
  const std::string toShooting = JumpLesson() + SlideLesson() + DiveLesson() + At(kStartShoot, "click StartButton");
  const auto again = Play(dir, toShooting, kShootAgainCard, Shot("card_4_shoot_again.png"));
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(again.report.value("timeScale", -1.0), 0.0);
  EXPECT_EQ(PoolInUse(again, "MovingLantern"), 3);
  EXPECT_EQ(Gems(again), 0);
  EXPECT_EQ(testsupport::StackOf(again), std::vector<std::string>{"TutorialGamePanel"});

  EXPECT_EQ(again.report["run"].value("tutorialCardHeading", ""), "Throw");

  // Lanterns broken on the second pass: the end card with its 10 gems, under no lesson's heading.
  const auto end = Play(dir, Whole(), kEndCard);
  ASSERT_EQ(end.exitCode, 0) << end.output;
  EXPECT_EQ(end.report["run"].value("tutorialCardHeading", "?"), "");
  EXPECT_EQ(end.report.value("timeScale", -1.0), 0.0);
  EXPECT_LT(PoolInUse(end, "MovingLantern"), 3);
  EXPECT_EQ(Gems(end), 10);
  EXPECT_EQ(testsupport::StackOf(end), std::vector<std::string>{"TutorialGamePanel"});
}

TEST(TutorialScenario, LeavingTheWindowDuringPlayNeitherPausesNorStopsTheTutorial) {
  testsupport::TempDir dir;
  // The hidden in-game HUD does not hear the app's pause: no pause screen over the tutorial,
  // which has none.
  const auto run = Play(dir, JumpLesson() + "at 150 sdl focus lost\nat 170 sdl focus gained\n", 200);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"TutorialGamePanel"});
  EXPECT_EQ(run.report.value("timeScale", -1.0), 1.0);
  EXPECT_EQ(run.report["ninja"].value("state", ""), "Running");
}
