// The sounds of scripted runs of the real executable, from the audio trace of its report: which
// clips and music changes come, in which order and at which frames. Headless runs have no sound
// device, so the trace of what the game asked its audio to play is what is checked.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "scenarios/mission/ScenarioSupport.h"

namespace {
using scenario::At;
using scenario::FirstAudio;
using testsupport::GameRun;
namespace won = scenario::won;

using Change = std::pair<long long, std::string>;

/// The music's plays and stops, in order: (frame, clip or "stop").
std::vector<Change> MusicChanges(const GameRun& run) {
  std::vector<Change> out;
  for (const auto& e : scenario::AudioEntries(run)) {
    if (e[1] != "music") continue;
    if (e[2] == "play")
      out.emplace_back(e[0].get<long long>(), e[3].get<std::string>());
    else if (e[2] == "stop")
      out.emplace_back(e[0].get<long long>(), "stop");
  }
  return out;
}

/// Frames on which the effect `clip` was played.
std::vector<long long> EffectFrames(const GameRun& run, const std::string& clip) {
  std::vector<long long> out;
  for (const auto& e : scenario::AudioEntries(run))
    if (e[1] == "effect" && e[2] == "play" && e[3] == clip) out.push_back(e[0].get<long long>());
  return out;
}

/// Frames of the script's upward strokes ("touch move" above where the finger went down).
std::vector<long long> UpSwipes(const std::string& script) {
  std::vector<long long> out;
  std::istringstream lines(script);
  float downY = 0.0f;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream w(line);
    std::string at, verb, phase;
    long long frame = 0;
    int finger = 0;
    float x = 0.0f, y = 0.0f;
    if (!(w >> at >> frame >> verb >> phase >> finger >> x >> y) || verb != "touch") continue;
    if (phase == "down")
      downY = y;
    else if (phase == "move" && y < downY)
      out.push_back(frame);
  }
  return out;
}

class AudioScenario : public scenario::ScenarioTest {};

TEST_F(AudioScenario, AWonRunPlaysItsMovesCoinsAndFanfareAndTheMusicGoesMenuGameMenu) {
  Prepare({.jumpControl = 1});
  const std::string script = won::Script() + At(won::kLeave, "click NextButton");
  GameRun run = Play(script, won::kLeave + 5, won::kArgs);
  ASSERT_EQ(run.report["panelStack"], nlohmann::json::array({"UpgradePanel"})) << run.report["result"].dump();

  const std::vector<long long> fanfare = EffectFrames(run, "Sounds/winFanfare");
  ASSERT_EQ(fanfare.size(), 1u);
  // The title's menu music, the game music from the mission button (released at 41), the
  // mission's end, the menu music again on leaving the win screen.
  EXPECT_EQ(MusicChanges(run), (std::vector<Change>{{1, "Sounds/music_menu"},
                                                    {41, "Sounds/music_ingame"},
                                                    {fanfare[0], "stop"},
                                                    {won::kLeave + 1, "Sounds/music_menu"}}));

  // A jump sound only where a swipe up has just jumped, and a landing after the first.
  const std::vector<long long> jumps = EffectFrames(run, "Sounds/jump");
  const std::vector<long long> swipes = UpSwipes(script);
  ASSERT_GE(jumps.size(), 5u);
  for (long long j : jumps) {
    bool swiped = false;
    for (long long s : swipes) swiped |= s <= j && j - s <= 3;
    EXPECT_TRUE(swiped) << "jump sound at " << j << " with no swipe up just before";
  }
  EXPECT_GT(FirstAudio(run, "effect", "play", "Sounds/jumpLand", jumps.front()), jumps.front());
  EXPECT_LT(jumps.back(), fanfare[0]);
  // One coin sound per gold piece taken; no hit and no death on the way.
  EXPECT_EQ(static_cast<int>(EffectFrames(run, "Sounds/coinCollect").size()), run.report["result"]["gold"].get<int>());
  EXPECT_TRUE(EffectFrames(run, "Sounds/ninjaDamage").empty());
  EXPECT_TRUE(EffectFrames(run, "Sounds/ninjaLost").empty());
  // Every button pressed clicks: "play", the mission, the start control, the next control.
  EXPECT_EQ(EffectFrames(run, "Sounds/buttonPress"), (std::vector<long long>{21, 41, 61, won::kLeave + 1}));
}

TEST_F(AudioScenario, PauseHitAndDeathStopAndRestartTheMusicAndPlayTheirEffects) {
  // Slot 1's Infiltration mission with --seed 4, left alone but paused from 300 to 360: the oni
  // of its first section kills the one-heart ninja, the continue is offered at 705 and declined.
  Prepare({.gems = 3});
  const std::string script = scenario::fall::Start() + At(300, "click PauseButton") + At(360, "click ResumeButton") +
                             At(717, "click NoContinueButton") + At(857, "click NextButton");
  GameRun run = Play(script, 862, {"--seed", "4"});
  ASSERT_EQ(run.report["result"]["continueOfferFrame"], 705) << scenario::kFramesMoved << run.report["result"].dump();
  ASSERT_EQ(run.report["panelStack"], nlohmann::json::array({"UpgradePanel"}));

  const std::vector<long long> hits = EffectFrames(run, "Sounds/ninjaDamage");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_GT(hits[0], 361);
  EXPECT_LT(hits[0], 705) << "the hit comes before the death's offer";
  EXPECT_EQ(EffectFrames(run, "Sounds/ninjaLost"), std::vector<long long>{718}) << "on the decline's release";
  EXPECT_TRUE(EffectFrames(run, "Sounds/winFanfare").empty());
  EXPECT_TRUE(EffectFrames(run, "Sounds/countDown").empty()) << "no continue, no countdown";
  EXPECT_EQ(MusicChanges(run), (std::vector<Change>{{1, "Sounds/music_menu"},
                                                    {41, "Sounds/music_ingame"},
                                                    {301, "stop"},                 // paused
                                                    {361, "Sounds/music_ingame"},  // resumed
                                                    {705, "stop"},                 // the death
                                                    {858, "Sounds/music_menu"}}));
  EXPECT_EQ(EffectFrames(run, "Sounds/buttonPress"), (std::vector<long long>{21, 41, 61, 301, 361, 718, 858}));
}

}  // namespace
