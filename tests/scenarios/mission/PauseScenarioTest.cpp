// Pausing and leaving runs through the real executable, headless: the pause screen holds the
// game until the player resumes, and resuming goes back to what was paused (the intro card, the
// continue countdown, a heart blink); a won run left during its wait pays exactly the mission
// and slot it won, and nothing of it reaches the next run; the level-up screen keeps the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/PlayerStats.h"
#include "scenarios/mission/ScenarioSupport.h"

namespace {
using scenario::At;
using scenario::SavedProgress;
using testsupport::GameRun;
using testsupport::StackOf;
using Stack = std::vector<std::string>;

std::string Shot(const std::string& name) { return "screenshot " + scenario::ShotPath("pause", name); }

namespace won = scenario::won;
namespace fall = scenario::fall;

class PauseScenario : public scenario::ScenarioTest {};

TEST_F(PauseScenario, PauseHoldsTheGameAndResumeGoesBackToTheIntroCardOrTheCountdown) {
  Prepare({.gems = 3});
  // The countdown after a paid continue runs from the accept's release (601) to 781.
  const std::string counting = fall::Start() + At(fall::kAccept, "click YesContinueButton");
  const struct {
    const char* what;
    std::string script;
    long long pausedUntil;  // the pause holds at least to here, frozen
    long long frozenUntil;  // after the resume still frozen to here (the card or the countdown)
    int countdownThen;      // the number on show then
  } cases[] = {
      // The HUD's pause control over the intro card, before the start control was pressed.
      {"intro_card", "at 20 click PlayButton\nat 40 click Mission1\nat 60 click PauseButton\n", 200, 260, 0},
      // The back key in the countdown's "3", held well past the countdown's end.
      {"countdown", counting + At(650, "back"), 900, 1000, 2},
      // The window left during the countdown's "3" and come back to: the same pause.
      {"countdown_focus", counting + At(650, "sdl focus lost") + At(660, "sdl focus gained"), 900, 1000, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun paused =
        Play(c.script + At(c.pausedUntil - 5, Shot(std::string(c.what) + "_paused.png")), c.pausedUntil, fall::kArgs);
    EXPECT_EQ(StackOf(paused), (Stack{"GamePanel", "PausePanel"}));
    EXPECT_EQ(paused.report["timeScale"], 0.0) << "the pause holds until the player resumes";
    EXPECT_EQ(paused.report["result"]["outcome"], "running") << paused.report["result"].dump();

    const std::string resumed = c.script + At(c.pausedUntil, "click ResumeButton");
    GameRun back = Play(resumed, c.frozenUntil, fall::kArgs);
    EXPECT_EQ(StackOf(back), Stack{"GamePanel"});
    EXPECT_EQ(back.report["timeScale"], 0.0) << "resumed into what was paused, still frozen";
    EXPECT_EQ(back.report["result"]["introCard"], c.countdownThen == 0);
    EXPECT_EQ(back.report["result"]["countdown"], c.countdownThen);
    EXPECT_EQ(back.report["ninja"]["distance"], paused.report["ninja"]["distance"]) << "nothing ran";
  }

  // From the card, its start control runs the game; the countdown ends by itself and runs it.
  GameRun started =
      Play(cases[0].script + At(200, "click ResumeButton") + At(260, "click StartButton"), 300, fall::kArgs);
  EXPECT_EQ(started.report["timeScale"], 1.0);
  EXPECT_FALSE(started.report["result"]["introCard"].get<bool>());
  GameRun counted = Play(cases[1].script + At(900, "click ResumeButton"), 1100, fall::kArgs);
  EXPECT_EQ(counted.report["timeScale"], 1.0);
  EXPECT_EQ(counted.report["result"]["countdown"], 0);
  EXPECT_EQ(counted.report["result"]["outcome"], "running");
}

TEST_F(PauseScenario, HeartsPausedDuringTheirBlinkAreAllDrawnAfterTheResume) {
  // Three hearts; slot 1's Infiltration mission with --seed 4 left alone: the oni of its first
  // section hits the ninja. The frame of the hit is taken from a first run.
  Prepare({.healthLevel = 2});
  const std::vector<std::string> args = {"--seed", "4"};
  GameRun hit = Play(fall::Start(), 640, args);
  const long long hitFrame = scenario::FirstAudio(hit, "effect", "play", "Sounds/ninjaDamage");
  ASSERT_GT(hitFrame, 60) << hit.report["result"].dump();
  // The HUD sees the lost heart at its next refresh (every tenth frame) and starts the blink,
  // 0.12 s hidden and 0.12 s shown, three times.
  const long long blink = (hitFrame + 9) / 10 * 10;
  const std::string pausedMidBlink = fall::Start() + At(blink + 2, "back") + At(blink + 40, "click ResumeButton");

  GameRun during = Play(pausedMidBlink + At(blink + 20, Shot("hearts_paused.png")), blink + 20, args);
  EXPECT_EQ(StackOf(during), (Stack{"GamePanel", "PausePanel"}));
  EXPECT_EQ(during.report["result"]["heartsDrawn"], nlohmann::json({"full", "full", "empty"}))
      << "under the pause the blink stops with the hearts drawn";

  // After the resume, and long after it, the two hearts left are drawn.
  const long long later = blink + 150;
  GameRun after = Play(pausedMidBlink + At(later - 1, Shot("hearts_after_resume.png")), later, args);
  EXPECT_EQ(after.report["timeScale"], 1.0);
  EXPECT_EQ(after.report["result"]["hearts"], 2) << after.report["result"].dump();
  EXPECT_EQ(after.report["result"]["heartsDrawn"], nlohmann::json({"full", "full", "empty"}));
}

TEST_F(PauseScenario, AWinLeftDuringItsWaitPaysTheSlotItWonAndNotTheNextRun) {
  Prepare({.jumpControl = 1});
  // The win screens follow the goal 0.2 s later: paused two frames after the goal, quit, then
  // slot 0's mission started and run for two seconds.
  const std::string script = won::Script() + At(won::kGoal + 2, "back") +
                             At(won::kGoal + 14, "click QuitMissionButton") + At(won::kGoal + 34, "click Mission0") +
                             At(won::kGoal + 54, "click StartButton");
  GameRun run = Play(script, won::kGoal + 174, won::kArgs);
  const auto& result = run.report["result"];
  EXPECT_EQ(result["outcome"], "running") << "the new run is not ended by the old win: " << result.dump();
  EXPECT_EQ(result["missionButtonIndex"], 0);
  EXPECT_EQ(StackOf(run), Stack{"GamePanel"});
  EXPECT_EQ(run.report["timeScale"], 1.0);

  // The won mission (catalogue 1 in slot 1) was paid: its experience, its chest, the next
  // mission in its slot; slot 0 keeps the mission being played.
  const auto& player = run.report["player"];
  EXPECT_EQ(player["experience"], 10);
  EXPECT_EQ(player["currentMission"], 5);
  EXPECT_EQ(player["missionSlots"][1]["missionIndex"], 5);
  EXPECT_EQ(player["missionSlots"][0]["missionIndex"], 0);
  EXPECT_EQ(player["chests"][0]["type"], "CHEST_TUTORIAL");
  EXPECT_EQ(player["chests"][1]["type"], "CHEST_EMPTY");

  // And saved when the player left the won run.
  GameRun left = Play(won::Script() + At(won::kGoal + 2, "back") + At(won::kGoal + 14, "click QuitMissionButton"),
                      won::kGoal + 24, won::kArgs);
  EXPECT_EQ(StackOf(left), Stack{"MainPanel"});
  SavedProgress saved(data());
  EXPECT_EQ(PlayerStats::ExperiencePoints(), 10);
  EXPECT_EQ(PlayerStats::GetActiveMissionData(1).MissionIndex(), 5);
  EXPECT_EQ(PlayerStats::GetChestData(0).ChestType(), CHEST_TUTORIAL);
}

TEST_F(PauseScenario, TheBackKeyOnTheLevelUpScreenDoesNothing) {
  Prepare({.experience = 55, .jumpControl = 1});
  const std::string levelUp = won::Script() + At(won::kLeave, "click LevelUpButton") + At(won::kLeave + 30, "back") +
                              At(won::kLeave + 60, "back");
  GameRun run = Play(levelUp, won::kLeave + 80, won::kArgs);
  EXPECT_EQ(StackOf(run), Stack{"LevelUpPanel"});
  EXPECT_EQ(run.report["result"]["resultScreen"], "WinPanel") << "the win screen under it stays";

  // Its collect control still leaves it.
  GameRun collected = Play(levelUp + At(won::kLeave + 120, "click CollectButton"), won::kLeave + 130, won::kArgs);
  EXPECT_EQ(StackOf(collected), Stack{"UpgradePanel"});
}

}  // namespace
