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

using testsupport::GameRun;

struct Check {
  long long frame;
  std::string name;
  std::string top;  // the panel expected on top of the stack ("" = the stack is empty)
};

struct Journey {
  const char* name;
  std::function<void(const std::filesystem::path& data)> seed;
  /// The input, without the checks.
  std::string script;
  std::vector<Check> checks;
  std::vector<std::string> args;
  /// The input at the phone's size, where it must differ ("" = the same).
  std::string phoneScript = {};
};

std::string At(long long frame, const std::string& what) { return scenario::At(frame, what); }

void Prefs(const std::filesystem::path& data, bool firstGameDone, bool signedIn) {
  engine::Preferences::Open(data / "preferences.json");
  if (firstGameDone) engine::Preferences::SetInt(GameManager::FIRST_GAME_KEY, 1);
  if (signedIn) engine::Preferences::SetInt(SocialManager::SOCIAL_SIGNED_IN_KEY, 1);
  engine::Preferences::Save();
  engine::Preferences::Close();
}

// The menus: a signed-in player of the highest level with the longest mission texts of each
// type in the slots, every chest slot full (the first ready, the second counting), a rating
// question due, and the first-game control choice still to come.
void SeedMenus(const std::filesystem::path& data) {
  std::filesystem::create_directories(data);
  {
    scenario::SavedProgress progress(data);
    DataStorage::SetTutorialPlayed();
    const int slots[] = {209, 222, 202, 203, 204};  // Espionage, Infiltration, Assassination, Sabotage, Wandering
    for (int i = 0; i < 5; ++i) PlayerStats::UpdateActiveMissionData(i, slots[i], DateTime::Now());
    PlayerStats::PlayerGoldIncrement(1234567);
    PlayerStats::PlayerGemsIncrement(99999);
    PlayerStats::ExperiencePointsIncrement(5000);
    PlayerStats::SetMissionsThisVersion(4);
    const ChestAwardType chests[] = {CHEST_TUTORIAL, CHEST_LEVEL_2, CHEST_LEVEL_1, CHEST_LEVEL_2};
    for (int i = 0; i < 4; ++i) PlayerStats::UpdateChestData(i, chests[i], false);
    PlayerStats::StartChestTimer(0);
    PlayerStats::GetChestData(0).SetChestAvailableTime(DateTime::Now().AddMinutes(-1));
    PlayerStats::StartChestTimer(1);
    ASSERT_TRUE(DataStorage::Save());
  }
  Prefs(data, false, true);
}

Journey Menus() {
  Journey j{"menus", SeedMenus, "", {}, {}};
  std::string& s = j.script;
  auto& c = j.checks;
  c.push_back({290, "title", "IntroPanel"});
  s += At(300, "back");
  c.push_back({320, "quitQuestion", "AskToQuitPanel"});
  s += At(330, "click QuitNoButton") + At(340, "click PlayButton");
  c.push_back({370, "freeGift", "FreeGiftBeforeRatePanel"});
  s += At(380, "click Scene/Canvas/FreeGiftBeforeRatePanel/Frame/Button0");
  c.push_back({410, "rateQuestion", "AskToRatePanel"});
  s += At(420, "back");
  c.push_back({440, "menu", "MainPanel"});
  s += At(450, "click SettingsButton");
  c.push_back({480, "settings", "SettingsPanel"});
  s += At(490, "back") + At(500, "click StoreButton");
  c.push_back({530, "storeCoins", "StorePanel"});
  s += At(540, "click GemTab");
  c.push_back({570, "storeGems", "StorePanel"});
  s += At(580, "back") + At(590, "click Chest1");
  c.push_back({620, "chestGemQuestion", "AskGemsToOpenChestPanel"});
  s += At(630, "click KeepWaitingButton") + At(640, "click UpgradeButton");
  c.push_back({680, "upgrades", "UpgradePanel"});
  s += At(690, "click ShurikenHelp");
  c.push_back({720, "powerUpInfo", "PowerUpInfoPanel"});
  // The menu's shuriken button opens the same screen, its shuriken row in view.
  s += At(730, "back") + At(740, "back") + At(760, "click ShurikenButton");
  c.push_back({790, "shurikens", "UpgradePanel"});
  s += At(800, "back") + At(810, "click LeaderboardButton");
  c.push_back({840, "leaderboard", "LeaderboardPanel"});
  s += At(850, "back") + At(860, "click AchievementsButton");
  c.push_back({890, "achievements", "AchievementsPanel"});
  s += At(900, "back");
  // Each mission type's intro card, its HUD and the pause over it; every chest slot is full, so
  // each story mission first asks whether to play without a chest.
  const char* types[] = {"Espionage", "Infiltration", "Assassination", "Sabotage", "Wandering"};
  long long f = 910;
  for (int i = 0; i < 5; ++i, f += 200) {
    s += At(f, "click Mission" + std::to_string(i));
    c.push_back({f + 30, std::string("noChest") + types[i], "NoChestMessagePanel"});
    s += At(f + 40, "click Scene/Canvas/NoChestMessagePanel/Frame/Button0");
    if (i == 0) {
      c.push_back({f + 70, "firstGameControls", "FirstGameControlsPanel"});
      s += At(f + 80, "back");
    }
    c.push_back({f + 100, std::string("intro") + types[i], "GamePanel"});
    s += At(f + 110, "click StartButton");
    c.push_back({f + 150, std::string("hud") + types[i], "GamePanel"});
    s += At(f + 160, "back");
    c.push_back({f + 180, std::string("pause") + types[i], "PausePanel"});
    s += At(f + 190, "click QuitMissionButton");
  }
  s += At(f, "click Endless");
  c.push_back({f + 40, "introEndless", "GamePanel"});
  s += At(f + 50, "click StartButton");
  c.push_back({f + 90, "hudEndless", "GamePanel"});
  s += At(f + 100, "back") + At(f + 110, "click QuitMissionButton");
  // The ready chest last: its shuriken leads on to the upgrade screen.
  s += At(f + 130, "click Chest0");
  c.push_back({f + 250, "openChest", "OpenChestPanel"});
  return j;
}

// A run left alone from the intro card: the continue offer, its countdown, and the failed
// screen after the next pit (scenario::fall), then the upgrade screen that follows a run.
Journey Fall() {
  Journey j{"fall",
            [](const std::filesystem::path& d) { scenario::WriteSave(d, {.gems = 3}); },
            scenario::fall::Start(),
            {},
            scenario::fall::kArgs};
  using namespace scenario::fall;
  j.script += At(kAccept, "click YesContinueButton") + At(kLeave, "click NextButton");
  j.checks = {{100, "hudRunning", "GamePanel"},
              {kOffer + 5, "continueOffer", "GamePanel"},
              {kAccept + 30, "countdown", "GamePanel"},
              {kLeave - 5, "failed", ""},
              {kLeave + 40, "upgradesAfterRun", "UpgradePanel"}};
  return j;
}

// The won mission (scenario::won) on a save one mission short of a level: the win screen with
// its level-up control, then the level-up screen.
Journey Won() {
  Journey j{"won",
            [](const std::filesystem::path& d) { scenario::WriteSave(d, {.experience = 55, .jumpControl = 1}); },
            scenario::won::Script(),
            {},
            scenario::won::kArgs};
  j.script += At(scenario::won::kLeave, "click LevelUpButton");
  // The swipes were made on a 720-pixel-high window; on the phone's 360 pixels the same
  // fractions are half as long in centimetres, too short for a swipe, so they start lower and
  // travel twice as far.
  j.phoneScript = j.script;
  for (auto [from, to] : {std::pair<std::string, std::string>{"0.2500000 0.5000000", "0.2500000 0.6000000"},
                          {"0.2500000 0.2375328", "0.2500000 0.0750656"}})
    for (size_t at = j.phoneScript.find(from); at != std::string::npos; at = j.phoneScript.find(from, at))
      j.phoneScript.replace(at, from.size(), to);
  j.checks = {{scenario::won::kScreenSettled, "won", ""}, {scenario::won::kLeave + 150, "levelUp", "LevelUpPanel"}};
  return j;
}

// The endless run left alone, its continue declined: the endless result screen.
Journey Endless() {
  Journey j{"endless",
            [](const std::filesystem::path& d) { scenario::WriteSave(d, {.experience = 100}); },
            scenario::endless::Declined(),
            {},
            scenario::endless::kArgs};
  j.checks = {{scenario::endless::kScreenSettled, "endlessResult", ""}};
  return j;
}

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
