// The menus played with only the keyboard or only a gamepad, through the real executable,
// headless: the arrows and the d-pad move the focus, Enter and the pad's A press the control in
// focus with one button sound, Escape and the pad's B go back; the focus goes only to controls
// the player can see and press, and a mouse click hides its mark.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenarios/mission/ScenarioSupport.h"

namespace {
using scenario::At;
using testsupport::GameRun;

/// A keyboard or a gamepad player: the names of its presses.
struct Device {
  const char* name;
  const char *up, *down, *left, *right, *press, *back;
};
const Device kKeyboard{"keyboard", "Up", "Down", "Left", "Right", "Return", "Escape"};
const Device kGamepad{"gamepad", "dpup", "dpdown", "dpleft", "dpright", "a", "b"};

/// One press at `frame`, let go two frames later.
std::string Press(const Device& d, const char* what, long long frame) {
  const std::string name = what;
  if (std::string(d.name) == "keyboard") return At(frame, "key down " + name) + At(frame + 2, "key up " + name);
  return At(frame, "sdl button down 0 " + name) + At(frame + 2, "sdl button up 0 " + name);
}

/// The frames at which the button sound played, one entry per play.
std::vector<long long> ButtonSounds(const GameRun& run) {
  std::vector<long long> frames;
  for (const auto& e : scenario::AudioEntries(run))
    if (e[1] == "effect" && e[2] == "play" && e[3] == "Sounds/buttonPress") frames.push_back(e[0].get<long long>());
  return frames;
}

std::vector<std::string> Trail(const GameRun& run) {
  std::vector<std::string> t;
  for (const auto& p : run.report["focus"]["trail"]) t.push_back(p.get<std::string>());
  return t;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

class MenuKeys : public scenario::ScenarioTest {};

TEST_F(MenuKeys, AMissionCardIsPickedFromTheTitleOn) {
  Prepare({.gems = 3});
  for (const Device& d : {kKeyboard, kGamepad}) {
    SCOPED_TRACE(d.name);
    // The title's PLAY, then the second card, then press it.
    const std::string script = Press(d, d.press, 20) + Press(d, d.right, 40) + Press(d, d.press, 50);
    const GameRun run = Play(script, 80);
    EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"GamePanel"});
    EXPECT_EQ(run.report["result"].value("missionButtonIndex", -1), 1);
    // The menu came up with its first card in focus; the arrow moved it one card on.
    EXPECT_EQ(Trail(run), (std::vector<std::string>{"IntroPanel/PlayButton", "MainPanel/Missions/Mission0",
                                                    "MainPanel/Missions/Mission1"}));
    // One sound per press of a control, none for a move; the run was not started by it.
    EXPECT_EQ(ButtonSounds(run), (std::vector<long long>{20, 50}));
    EXPECT_EQ(run.report.value("timeScale", -1.0), 0.0);
    EXPECT_EQ(scenario::FirstAudio(run, "effect", "play", "Sounds/jump"), -1);
  }
}

TEST_F(MenuKeys, UpgradesAndSettingsOpenAndCloseWithoutAMouse) {
  Prepare({.gems = 3});
  for (const Device& d : {kKeyboard, kGamepad}) {
    SCOPED_TRACE(d.name);
    // From the first card down to the shuriken list's button and left to the upgrades; open
    // them and go back; the focus is where it was, two to the right is the settings; open them
    // and go back.
    const std::string script = Press(d, d.press, 20) + Press(d, d.down, 40) + Press(d, d.left, 50) +
                               Press(d, d.press, 60) + Press(d, d.back, 120) + Press(d, d.right, 150) +
                               Press(d, d.right, 160) + Press(d, d.press, 170) + Press(d, d.back, 220);
    const GameRun run = Play(script, 240);
    EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"MainPanel"});
    const std::vector<std::string> trail = Trail(run);
    ASSERT_GE(trail.size(), 8u) << run.report["focus"].dump();
    EXPECT_EQ(trail[3], "MainPanel/UpgradeButton");
    EXPECT_TRUE(StartsWith(trail[4], "UpgradePanel/")) << trail[4];
    EXPECT_EQ(trail[5], "MainPanel/UpgradeButton");  // back where it was
    EXPECT_EQ(trail[7], "MainPanel/SettingsButton");
    EXPECT_TRUE(StartsWith(trail[8], "SettingsPanel/")) << trail[8];
    EXPECT_EQ(run.report["focus"].value("at", ""), "MainPanel/SettingsButton");
    // The title, the upgrades and the settings: one sound each; moving and going back none.
    EXPECT_EQ(ButtonSounds(run), (std::vector<long long>{20, 60, 170}));
  }
}

TEST_F(MenuKeys, TheFocusGoesOnlyToControlsThePlayerCanSeeAndPress) {
  // Level 0: the endless button is locked; no chest was won: the four chest slots are empty.
  Prepare({.gems = 3});
  std::string script = Press(kKeyboard, "Return", 20);
  long long f = 40;
  for (const char* way : {"Right", "Right", "Right", "Right", "Right", "Down", "Down",  "Left", "Left", "Left",
                          "Left",  "Left",  "Left",  "Up",    "Up",    "Up",   "Right", "Down", "Down", "Down"}) {
    script += Press(kKeyboard, way, f);
    f += 6;
  }
  // The settings over the menu (opened by the mouse, the walk above ends anywhere), walked
  // with the keys.
  script += At(f, "click SettingsButton");
  f += 20;
  for (const char* way : {"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Right", "Right", "Up",
                          "Left", "Left", "Left", "Left", "Down", "Down", "Down", "Down", "Right", "Right", "Right"}) {
    script += Press(kKeyboard, way, f);
    f += 6;
  }
  const GameRun run = Play(script, f + 10);
  ASSERT_EQ(testsupport::StackOf(run), (std::vector<std::string>{"MainPanel", "SettingsPanel"}));
  const std::vector<std::string> trail = Trail(run);
  ASSERT_GT(trail.size(), 20u) << run.report["focus"].dump();
  // Disabled or hidden controls: never focused.
  for (const std::string& p : trail) {
    EXPECT_FALSE(StartsWith(p, "MainPanel/Endless")) << p;
    EXPECT_FALSE(StartsWith(p, "MainPanel/Chests/")) << p;
    EXPECT_EQ(p.find("/Video"), std::string::npos) << p;    // a card's video unlock shows only on a locked card
    EXPECT_NE(p, "SettingsPanel/Frame/ClearBinding") << p;  // shown only while a row waits for its key
    EXPECT_NE(p, "SettingsPanel/Frame/SocialLogin/SignOutButton") << p;
  }
  // Once the settings are up, the menu and the currency bar under them are out of reach.
  bool settingsUp = false;
  for (const std::string& p : trail) {
    if (StartsWith(p, "SettingsPanel/")) settingsUp = true;
    if (settingsUp) {
      EXPECT_TRUE(StartsWith(p, "SettingsPanel/")) << p;
    }
  }
  EXPECT_TRUE(settingsUp);
}

TEST_F(MenuKeys, AMouseClickHidesTheMarkAndTheNextKeyShowsItAgain) {
  Prepare({.gems = 3});
  const std::string keys = Press(kKeyboard, "Return", 20) + Press(kKeyboard, "Right", 40);
  {
    const GameRun run = Play(keys + At(60, "click SettingsButton"), 80);
    ASSERT_EQ(testsupport::StackOf(run), (std::vector<std::string>{"MainPanel", "SettingsPanel"}));
    EXPECT_EQ(run.report["focus"].value("at", "?"), "");
  }
  {
    const GameRun run = Play(keys + At(60, "click SettingsButton") + Press(kKeyboard, "Down", 80), 90);
    EXPECT_TRUE(StartsWith(run.report["focus"].value("at", ""), "SettingsPanel/")) << run.report["focus"].dump();
  }
}

TEST_F(MenuKeys, EnterOnABindingWaitsForTheKeyInsteadOfBindingEnter) {
  Prepare({.gems = 3});
  // The settings by mouse, then the keys: down to the slide row's pad cells, left to its empty
  // third key, Enter, and K.
  const std::string script =
      At(20, "click PlayButton") + At(40, "click SettingsButton") + Press(kKeyboard, "Down", 70) +
      Press(kKeyboard, "Down", 76) + Press(kKeyboard, "Down", 82) + Press(kKeyboard, "Left", 88) +
      Press(kKeyboard, "Left", 94) + Press(kKeyboard, "Return", 100) + Press(kKeyboard, "K", 110);
  const GameRun run = Play(script, 130);
  EXPECT_EQ(run.report["focus"].value("at", ""), "SettingsPanel/Frame/SlideBinding/Key3") << run.report["focus"].dump();
  // K went into the empty third slot; Enter, which started the wait, went nowhere.
  std::ifstream in(data() / "preferences.json");
  ASSERT_TRUE(in);
  const nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
  EXPECT_EQ(prefs.value("BIND_KEY_SLIDE_3", ""), "K") << prefs.dump();
  EXPECT_EQ(prefs.value("BIND_KEY_SLIDE_1", ""), "Down") << prefs.dump();
  EXPECT_EQ(ButtonSounds(run), (std::vector<long long>{21, 41, 100}));  // a click ends a frame later
}

}  // namespace
