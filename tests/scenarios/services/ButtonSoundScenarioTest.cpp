// The button-press sound through the real executable, headless: one click, one sound, on every
// screen, also after the upgrade screen and its shuriken list (buttons of their own that say
// they sound) have been built.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "scenarios/mission/ScenarioSupport.h"

namespace {
using scenario::At;
using testsupport::GameRun;

/// Press sounds by frame.
std::map<long long, int> PressesByFrame(const GameRun& run) {
  std::map<long long, int> out;
  for (const auto& e : scenario::AudioEntries(run))
    if (e[1] == "effect" && e[2] == "play" && e[3] == "Sounds/buttonPress") ++out[e[0].get<long long>()];
  return out;
}

class ButtonSoundScenario : public scenario::ScenarioTest {};

TEST_F(ButtonSoundScenario, EveryClickSoundsOnceOnEveryScreenAfterTheUpgradeScreenWasShown) {
  Prepare({.gems = 5, .signedIn = true});
  // (frame, object clicked): through the upgrade screen and its shuriken list first, then every
  // other screen and the run's controls, and the upgrade screen once more.
  const std::vector<std::pair<long long, std::string>> clicks = {
      {20, "PlayButton"},           {40, "UpgradeButton"},       {60, "ShurikenButton_0"},   {80, "ExitButton"},
      {100, "SettingsButton"},      {120, "CloseButton"},        {140, "StoreButton"},       {160, "GemTab"},
      {180, "CloseButton"},         {200, "AchievementsButton"}, {220, "AchievementsPanel"}, {240, "LeaderboardButton"},
      {260, "LeaderboardPanel"},    {280, "Mission1"},           {300, "StartButton"},       {320, "PauseButton"},
      {340, "PauseSettingsButton"}, {360, "CloseButton"},        {380, "ResumeButton"},      {400, "PauseButton"},
      {420, "QuitMissionButton"},   {440, "ShurikenButton"},     {460, "ExitButton"},
  };
  std::string script;
  for (const auto& [frame, name] : clicks) script += At(frame, "click " + name);
  GameRun run = Play(script, 480);
  ASSERT_EQ(run.report.value("errors", -1), 0) << run.output;
  EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"MainPanel"}) << "every click reached its screen";

  // A click's release is the frame after its press: one sound there, and none anywhere else.
  std::map<long long, int> expected;
  for (const auto& click : clicks) expected[click.first + 1] = 1;
  EXPECT_EQ(PressesByFrame(run), expected);
}

}  // namespace
