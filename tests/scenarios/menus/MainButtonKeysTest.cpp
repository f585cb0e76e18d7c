// The main button of each screen a new player meets answers the keyboard and the gamepad through
// the real executable, headless: Enter (and on the title also Space and the pad's Start) or the
// pad's A presses it as a click would, with one button sound; the press is the button's, so the
// run it starts neither jumps nor throws with it, and the title's Start opens no quit question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/mission/ScenarioSupport.h"
#include "support/TempDir.h"

namespace {
using scenario::At;
using testsupport::GameRun;

/// "key NAME" or "pad BUTTON" pressed at `frame` and held for half a second, long enough for
/// the ninja to land and act on a held jump or throw if the press reached it.
constexpr long long kHeld = 30;

std::string Press(const std::string& how, long long frame) {
  const auto space = how.find(' ');
  const std::string kind = how.substr(0, space), name = how.substr(space + 1);
  if (kind == "key") return At(frame, "key down " + name) + At(frame + kHeld, "key up " + name);
  return At(frame, "sdl button down 0 " + name) + At(frame + kHeld, "sdl button up 0 " + name);
}

/// Frames from `from` on at which `clip` played, one entry per play.
std::vector<long long> Plays(const GameRun& run, const std::string& clip, long long from) {
  std::vector<long long> frames;
  for (const auto& e : scenario::AudioEntries(run))
    if (e[0].get<long long>() >= from && e[1] == "effect" && e[2] == "play" && e[3] == clip)
      frames.push_back(e[0].get<long long>());
  return frames;
}

struct Case {
  const char* screen;
  std::string before;  // the input that brings the screen up
  long long at;        // the frame of the press
  const char* press;
  std::vector<std::string> stackAfter;
  bool answered = true;  // false: the press is not the screen's, nothing happens
};

void Check(const Case& c, const GameRun& run) {
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(testsupport::StackOf(run), c.stackAfter);
  // One button sound, at the press, and only when the button answered.
  EXPECT_EQ(Plays(run, "Sounds/buttonPress", c.at),
            c.answered ? std::vector<long long>{c.at} : std::vector<long long>{});
  // The press started nothing of the run: no jump, no throw.
  EXPECT_EQ(Plays(run, "Sounds/jump", c.at), std::vector<long long>{});
  EXPECT_EQ(Plays(run, "Sounds/starThrow", c.at), std::vector<long long>{});
}

class MainButtonKeys : public scenario::ScenarioTest {};

TEST_F(MainButtonKeys, TheTitleStartsFromEnterSpaceAndThePadsAOrStart) {
  Prepare({});
  const Case cases[] = {
      {"title", "", 20, "key Return", {"MainPanel"}},
      {"title", "", 20, "key Keypad Enter", {"MainPanel"}},
      {"title", "", 20, "key Space", {"MainPanel"}},
      {"title", "", 20, "pad a", {"MainPanel"}},
      {"title", "", 20, "pad start", {"MainPanel"}},
      // A throw key is no answer of the title.
      {"title", "", 20, "key Right", {"IntroPanel"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + ", " + c.press);
    Check(c, Play(c.before + Press(c.press, c.at), c.at + 60));
  }
}

TEST_F(MainButtonKeys, TheIntroCardResultScreensAndPauseAnswerEnterAndThePadsA) {
  Prepare({.gems = 3});
  const std::string mission = At(20, "click PlayButton") + At(40, "click Mission1");
  using namespace scenario;
  const Case cases[] = {
      // The intro card: the run starts, and the pad's A (the jump button) does not jump.
      {"intro card", mission, 70, "key Return", {"GamePanel"}},
      {"intro card", mission, 70, "pad a", {"GamePanel"}},
      // Space is the jump key on the intro card: it neither starts the run nor jumps.
      {"intro card", mission, 70, "key Space", {"GamePanel"}, false},
      {"pause", mission + At(60, "click StartButton") + At(100, "back"), 120, "key Return", {"GamePanel"}},
      {"failed screen",
       fall::Start() + At(fall::kAccept, "click YesContinueButton"),
       fall::kLeave,
       "key Return",
       {"UpgradePanel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + ", " + c.press);
    const std::vector<std::string> args =
        std::string(c.screen) == "failed screen" ? fall::kArgs : std::vector<std::string>{};
    const GameRun run = Play(c.before + Press(c.press, c.at), c.at + 90, args);
    Check(c, run);
    if (std::string(c.screen) == "intro card") {
      EXPECT_EQ(run.report["result"].value("introCard", true), !c.answered);
      EXPECT_EQ(run.report.value("timeScale", -1.0), c.answered ? 1.0 : 0.0);
    }
    if (std::string(c.screen) == "pause") {
      EXPECT_EQ(run.report.value("timeScale", -1.0), 1.0);
    }
  }
}

TEST_F(MainButtonKeys, TheEndlessScreenAnswersThePadsA) {
  // A player of level 1, whom the endless button lets in.
  Prepare({.experience = 100});
  using namespace scenario::endless;
  const Case c{"endless screen", Declined(), kScreenSettled, "pad a", {"UpgradePanel"}};
  Check(c, Play(c.before + Press(c.press, c.at), c.at + 90, kArgs));
}

// The tutorial's cards: Enter goes from the first card to the jump card and starts the lesson
// from there; the pad's A does the same and does not jump.
TEST(MainButtonKeysTutorial, TheCardsAnswerEnterAndThePadsA) {
  for (const char* press : {"key Return", "pad a"}) {
    SCOPED_TRACE(press);
    testsupport::TempDir dir;
    const std::string script = At(20, "click PlayButton") + Press(press, 40) + Press(press, 80);
    const auto file = dir.Write("script.txt", script);
    const GameRun run = testsupport::RunGame(dir.path(), {"--frames", "160", "--script", file.string()});
    Check({"tutorial card", "", 80, press, {"TutorialGamePanel"}}, run);
    EXPECT_EQ(Plays(run, "Sounds/buttonPress", 40), (std::vector<long long>{40, 80}));
    EXPECT_EQ(run.report["run"].value("tutorialStep", -1), 1);
    EXPECT_EQ(run.report.value("timeScale", -1.0), 1.0);
  }
}

}  // namespace
