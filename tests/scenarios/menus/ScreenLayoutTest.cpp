// Every screen a player can reach, through the real executable in English, German and French at
// 16:9, 4:3, 21:9 and a phone's size: no text may run past its box, break inside a word, leave
// the screen or lie over another text of its screen. One run of the game walks through many
// screens (a journey) and takes the layout check of each on its frame, so a handful of runs per
// language and size covers them all. Each check also names the panel on top, so a journey that
// drifted (a level change moved a run's end) fails on the screen it missed rather than passing
// on the wrong one. With TOBIKAGE_LAYOUT_SHOTS set, every checked frame is also left as a picture
// in build/screenshots/layout for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "MenuSave.h"
#include "ScreenJourneys.h"
#include "engine/platform/Preferences.h"
#include "game/GameManager.h"
#include "progress/ChestAwardType.h"
#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "scenarios/mission/ScenarioSupport.h"
#include "scenarios/tutorial/TutorialRun.h"
#include "services/SocialManager.h"
#include "storage/DateTime.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

using screenjourneys::At;
using screenjourneys::Check;
using screenjourneys::Endless;
using screenjourneys::Fall;
using screenjourneys::Journey;
using screenjourneys::Prefs;
using screenjourneys::Won;

using testsupport::GameRun;

// The menus: a signed-in player of the highest level with the longest mission texts of each
// type in the slots.
Journey Menus() { return screenjourneys::Menus(screenjourneys::SeedRichPlayer); }

// The screens off the main path: the feedback question ("Not really" after the free gift), the
// rewarded-video card of a locked slot, the interstitial card at the fourth return from a run
// (four endless runs left alone, each continue declined, each leading to the upgrade screen),
// and the settings opened from the pause screen. The cards are no panels, so the check names
// the screen beneath; their Skip and Close clicks prove them on screen (a click on nothing
// fails the run).
void SeedAsides(const std::filesystem::path& data) {
  scenario::WriteSave(data, {.experience = 100});
  {
    scenario::SavedProgress progress(data);
    PlayerStats::SetMissionsThisVersion(4);  // the rating question is due
    const ActiveMissionData& slot = PlayerStats::GetActiveMissionData(2);
    PlayerStats::UpdateActiveMissionData(2, slot.MissionIndex(), DateTime::Now().AddSeconds(3600));
    ASSERT_TRUE(DataStorage::Save());
  }
}

Journey Asides() {
  Journey j{"asides", SeedAsides, "", {}, {"--seed", "2"}};
  std::string& s = j.script;
  auto& c = j.checks;
  s += At(20, "click PlayButton") + At(45, "click Scene/Canvas/FreeGiftBeforeRatePanel/Frame/Button1");
  c.push_back({75, "feedbackQuestion", "LeaveFeedbackPanel"});
  s += At(85, "back") + At(100, "click Video");
  c.push_back({130, "videoCard", "MainPanel"});
  s += At(140, "click SkipButton");
  // Four endless runs left alone, each continue declined at once (the frames of its offer:
  // the first is scenario::endless's, 120 frames later; re-take them with the checks' "drawn"
  // counts when the sections change). The fourth return shows the interstitial.
  const long long offers[] = {824, 1582, 2366, 3044};
  long long f = 160;
  for (int run = 0; run < 4; ++run) {
    const long long decline = offers[run] + 16;
    s += At(f, "click Endless") + At(f + 20, "click StartButton") + At(decline, "click NoContinueButton") +
         At(decline + 140, "back");
    if (run < 3) s += At(decline + 170, "back");
    f = decline + 190;
  }
  c.push_back({f - 20, "interstitialCard", "UpgradePanel"});
  s += At(f - 10, "click CloseButton") + At(f, "back") + At(f + 20, "click Mission0") +
       At(f + 50, "click StartButton") + At(f + 90, "back") + At(f + 110, "click PauseSettingsButton");
  c.push_back({f + 140, "pauseSettings", "SettingsPanel"});
  s += At(f + 150, "back");
  c.push_back({f + 170, "pauseAfterSettings", "PausePanel"});
  return j;
}

// A first launch: the tutorial's cards, through to its end card (the keyboard run of
// tutorial/TutorialRun.h; the first cards show the touch prompts, the later ones the keys).
Journey Tutorial() {
  Journey j{"tutorial", [](const std::filesystem::path& d) { std::filesystem::create_directories(d); }, "", {}, {}};
  j.script = tutorialrun::Whole();
  j.checks = {{tutorialrun::kHoldCard, "tutorialHold", "TutorialGamePanel"},
              {tutorialrun::kJumpCard, "tutorialJump", "TutorialGamePanel"},
              {tutorialrun::kSlideCard, "tutorialSlide", "TutorialGamePanel"},
              {tutorialrun::kDiveCard, "tutorialDive", "TutorialGamePanel"},
              {tutorialrun::kShootCard, "tutorialShoot", "TutorialGamePanel"},
              {tutorialrun::kEndCard, "tutorialEnd", "TutorialGamePanel"}};
  return j;
}

struct Case {
  Journey (*make)();
  const char* lang;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.make().name << "_" << c.lang; }

/// What the check of one screen found wrong, one line per fault.
std::vector<std::string> Faults(const nlohmann::json& check) {
  std::vector<std::string> out;
  const nlohmann::json& l = check.at("textLayout");
  const std::pair<const char*, const char*> kinds[] = {{"overflowing", "runs past its box: "},
                                                       {"brokenWords", "breaks inside a word: "},
                                                       {"offScreen", "off screen: "},
                                                       {"overlapping", "overlaps: "}};
  for (const auto& [key, what] : kinds) {
    if (!l.contains(key)) {
      out.push_back(std::string("the check has no ") + key);
      continue;
    }
    for (const auto& e : l.at(key)) out.push_back(what + e.dump());
  }
  return out;
}

class ScreenLayout : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenLayout, NoTextOverflowsBreaksInsideAWordLeavesTheScreenOrOverlaps) {
  const Journey journey = GetParam().make();
  const std::string lang = GetParam().lang;
  const bool shots = std::getenv("TOBIKAGE_LAYOUT_SHOTS") != nullptr;
  for (const char* size : {"1280x720", "1024x768", "1680x720", "800x360"}) {
    SCOPED_TRACE(lang + " " + size);
    testsupport::TempDir dir;
    journey.seed(dir.path() / "data");
    const bool phone = std::string(size) == "800x360";
    std::string script = phone && !journey.phoneScript.empty() ? journey.phoneScript : journey.script;
    long long last = 0;
    for (const Check& c : journey.checks) {
      script += At(c.frame, "layout " + c.name);
      if (shots)
        script += At(c.frame, "screenshot " + scenario::ShotPath("layout", journey.name + std::string("_") + c.name +
                                                                               "_" + lang + "_" + size + ".png"));
      last = std::max(last, c.frame);
    }
    std::vector<std::string> args = journey.args;
    args.insert(args.end(), {"--window", size, "--lang", lang, "--frames", std::to_string(last + 1), "--script",
                             menutest::Script(dir, script)});
    const GameRun run = testsupport::RunGame(dir.path(), args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report.value("errors", -1), 0) << run.output;
    const nlohmann::json& layouts = run.report["layouts"];
    for (const Check& c : journey.checks) {
      SCOPED_TRACE(c.name);
      ASSERT_TRUE(layouts.contains(c.name)) << run.report.dump();
      const nlohmann::json& got = layouts[c.name];
      const std::string top = got["panelStack"].empty() ? "" : got["panelStack"].back().get<std::string>();
      EXPECT_EQ(top, c.top) << scenario::kFramesMoved << got["panelStack"].dump() << " "
                            << run.report["result"].value("outcome", "") << " at "
                            << run.report["result"].value("distance", -1);
      EXPECT_GE(got["textLayout"].value("drawn", 0), 1);
      EXPECT_EQ(Faults(got), std::vector<std::string>{});
    }
  }
}

std::vector<Case> Cases() {
  std::vector<Case> out;
  for (Journey (*make)() : {Menus, Fall, Won, Endless, Tutorial, Asides})
    for (const char* lang : {"en", "de", "fr"}) out.push_back({make, lang});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.make().name) + "_" + info.param.lang;
                         });

}  // namespace
