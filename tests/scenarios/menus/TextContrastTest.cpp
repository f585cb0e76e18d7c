// Every text a player meets must stand out from what is drawn around its letters: 4.5:1, or 3:1
// for large texts, measured on the pixels of the real executable's frames (the headless
// picture path) on the way through the menus, the pop-ups, a mission's cards, HUD and pause, the
// result screens and the tutorial's first cards. Each journey runs at 16:9, 4:3, 21:9 and a
// phone's size in one language each, with players that can and cannot afford what the shop
// screens offer (an unaffordable price must still read clearly). With TOBIKAGE_CONTRAST_SHOTS
// set, every checked frame is also left as a picture in build/screenshots/contrast, beside each
// journey's starting data folder.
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
#include "progress/GameData.h"
#include "progress/PlayerStats.h"
#include "scenarios/mission/ScenarioSupport.h"
#include "services/LocalGamesService.h"
#include "services/SocialManager.h"
#include "storage/DateTime.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

using scenario::At;

struct Check {
  long long frame;
  std::string name;
  std::string top;  // the panel expected on top ("" = the stack is empty)
};

struct Journey {
  const char* name;
  std::function<void(const std::filesystem::path& data)> seed;
  std::string script;
  std::vector<Check> checks;
  std::vector<std::string> args;
  /// The input at the phone's size, where it must differ ("" = the same).
  std::string phoneScript = {};
};

void Prefs(const std::filesystem::path& data, bool firstGameDone, bool signedIn) {
  engine::Preferences::Open(data / "preferences.json");
  if (firstGameDone) engine::Preferences::SetInt(GameManager::FIRST_GAME_KEY, 1);
  if (signedIn) engine::Preferences::SetInt(SocialManager::SOCIAL_SIGNED_IN_KEY, 1);
  engine::Preferences::Save();
  engine::Preferences::Close();
}

// Other players' runs on the leaderboard, and two of the level achievements reached.
void SeedGamesService(const std::filesystem::path& data) {
  const nlohmann::json doc = {{"format", 1},
                              {"profile", {{"id", "local"}, {"name", "Kage"}}},
                              {"achievements",
                               {{GameData::AchievementForLevel(1), {{"progress", 100}}},
                                {GameData::AchievementForLevel(2), {{"progress", 100}}}}},
                              {"leaderboards",
                               {{GameData::LEADERBOARD_ID,
                                 {{{"player", "a"}, {"name", "Hanzo"}, {"score", 12840}},
                                  {{"player", "b"}, {"name", "Sakura"}, {"score", 9315}},
                                  {{"player", "c"}, {"name", "Mizuki no Kaze"}, {"score", 4200}},
                                  {{"player", "d"}, {"name", "Ren"}, {"score", 870}}}}}}};
  std::ofstream(data / LocalGamesService::kFileName) << doc.dump();
}

// A player with plenty of everything, every chest slot full (the first ready, the second
// counting), a rating question due, and the first-game control choice still to come.
void SeedRich(const std::filesystem::path& data) {
  std::filesystem::create_directories(data);
  {
    scenario::SavedProgress progress(data);
    DataStorage::SetTutorialPlayed();
    const int slots[] = {209, 222, 202, 203, 204};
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
  SeedGamesService(data);
}

// A new player with nothing to spend and a chest counting down: every price is out of reach.
void SeedPoor(const std::filesystem::path& data) {
  std::filesystem::create_directories(data);
  {
    scenario::SavedProgress progress(data);
    DataStorage::SetTutorialPlayed();
    PlayerStats::PlayerGoldIncrement(5);
    PlayerStats::UpdateChestData(0, CHEST_LEVEL_1, false);
    PlayerStats::StartChestTimer(0);
    ASSERT_TRUE(DataStorage::Save());
  }
  Prefs(data, true, false);
}

Journey Menus() {
  Journey j{"menus", SeedRich, "", {}, {}};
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
  s += At(730, "back") + At(740, "back") + At(760, "click ShurikenButton");
  c.push_back({790, "shurikens", "UpgradePanel"});
  s += At(800, "back") + At(810, "click LeaderboardButton");
  c.push_back({840, "leaderboard", "LeaderboardPanel"});
  s += At(850, "back") + At(860, "click AchievementsButton");
  c.push_back({890, "achievements", "AchievementsPanel"});
  s += At(900, "back");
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
  s += At(f + 130, "click Chest0");
  c.push_back({f + 250, "openChest", "OpenChestPanel"});
  return j;
}

// The shop screens of a player who can afford nothing, and the board before any run.
Journey Poor() {
  Journey j{"poor", SeedPoor, "", {}, {}};
  std::string& s = j.script;
  auto& c = j.checks;
  s += At(20, "click PlayButton");
  c.push_back({60, "menu", "MainPanel"});
  s += At(70, "click UpgradeButton");
  c.push_back({110, "upgrades", "UpgradePanel"});
  s += At(120, "back") + At(140, "click StoreButton");
  c.push_back({170, "storeCoins", "StorePanel"});
  s += At(180, "back") + At(200, "click Chest0");
  c.push_back({230, "chestGemQuestion", "AskGemsToOpenChestPanel"});
  s += At(240, "click KeepWaitingButton");
  return j;
}

// The continue offer, its countdown, the failed screen and the upgrades after a run.
Journey Fall() {
  using namespace scenario::fall;
  Journey j{"fall", [](const std::filesystem::path& d) { scenario::WriteSave(d, {.gems = 3}); }, Start(), {}, kArgs};
  j.script += At(kAccept, "click YesContinueButton") + At(kLeave, "click NextButton");
  j.checks = {{100, "hudRunning", "GamePanel"},
              {kOffer + 5, "continueOffer", "GamePanel"},
              {kAccept + 30, "countdown", "GamePanel"},
              {kLeave - 5, "failed", ""},
              {kLeave + 40, "upgradesAfterRun", "UpgradePanel"}};
  return j;
}

// A won mission one short of a level: the win screen, then the level-up screen.
Journey Won() {
  Journey j{"won",
            [](const std::filesystem::path& d) { scenario::WriteSave(d, {.experience = 55, .jumpControl = 1}); },
            scenario::won::Script(),
            {},
            scenario::won::kArgs};
  j.script += At(scenario::won::kLeave, "click LevelUpButton");
  // The swipes were made on a 720-pixel-high window; on the phone's 360 pixels the same
  // fractions are too short for a swipe, so they start lower and travel twice as far.
  j.phoneScript = j.script;
  for (auto [from, to] : {std::pair<std::string, std::string>{"0.2500000 0.5000000", "0.2500000 0.6000000"},
                          {"0.2500000 0.2375328", "0.2500000 0.0750656"}})
    for (size_t at = j.phoneScript.find(from); at != std::string::npos; at = j.phoneScript.find(from, at))
      j.phoneScript.replace(at, from.size(), to);
  j.checks = {{scenario::won::kScreenSettled, "won", ""}, {scenario::won::kLeave + 150, "levelUp", "LevelUpPanel"}};
  return j;
}

Journey Endless() {
  Journey j{"endless",
            [](const std::filesystem::path& d) { scenario::WriteSave(d, {.experience = 100}); },
            scenario::endless::Declined(),
            {},
            scenario::endless::kArgs};
  j.checks = {{scenario::endless::kScreenSettled, "endlessResult", ""}};
  return j;
}

// A first launch: the tutorial's first cards.
Journey Tutorial() {
  Journey j{"tutorial", [](const std::filesystem::path& d) { std::filesystem::create_directories(d); }, "", {}, {}};
  j.script = At(20, "click PlayButton") + At(40, "click StartButton");
  j.checks = {{30, "tutorialHold", "TutorialGamePanel"}, {50, "tutorialJump", "TutorialGamePanel"}};
  return j;
}

struct Case {
  Journey (*make)();
  const char* lang;
  const char* size;
};

std::string NameOf(const Case& c) {
  std::string size = c.size;
  return std::string(c.make().name) + "_" + c.lang + "_" + size.replace(size.find('x'), 1, "_");
}

void PrintTo(const Case& c, std::ostream* os) { *os << NameOf(c); }

class TextContrast : public ::testing::TestWithParam<Case> {};

TEST_P(TextContrast, EveryTextStandsOutFromWhatIsAroundItsLetters) {
  const Journey journey = GetParam().make();
  const std::string lang = GetParam().lang, size = GetParam().size;
  const bool shots = std::getenv("TOBIKAGE_CONTRAST_SHOTS") != nullptr;
  testsupport::TempDir dir;
  journey.seed(dir.path() / "data");
  if (shots) {
    // The journey's starting data beside the pictures, to play the same screens in a window.
    const std::filesystem::path keep =
        std::filesystem::path(scenario::ShotPath("contrast", "")) / ("data_" + NameOf(GetParam()));
    std::filesystem::remove_all(keep);
    std::filesystem::copy(dir.path() / "data", keep, std::filesystem::copy_options::recursive);
  }
  std::string script = size == "800x360" && !journey.phoneScript.empty() ? journey.phoneScript : journey.script;
  long long last = 0;
  for (const Check& c : journey.checks) {
    script += At(c.frame, "contrast " + c.name);
    if (shots)
      script += At(c.frame, "screenshot " + scenario::ShotPath("contrast", NameOf(GetParam()) + "_" + c.name + ".png"));
    last = std::max(last, c.frame);
  }
  std::vector<std::string> args = journey.args;
  args.insert(args.end(), {"--window", size, "--lang", lang, "--frames", std::to_string(last + 1), "--script",
                           menutest::Script(dir, script)});
  const testsupport::GameRun run = testsupport::RunGame(dir.path(), args);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.report.value("errors", -1), 0);
  const nlohmann::json& contrasts = run.report["contrasts"];
  for (const Check& c : journey.checks) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(contrasts.contains(c.name)) << run.report.dump();
    const nlohmann::json& got = contrasts[c.name];
    const std::string top = got["panelStack"].empty() ? "" : got["panelStack"].back().get<std::string>();
    EXPECT_EQ(top, c.top) << scenario::kFramesMoved << got["panelStack"].dump();
    const nlohmann::json& t = got["textContrast"];
    EXPECT_GE(t.value("checked", 0), 1) << "no text was measured";
    for (const auto& low : t["low"]) ADD_FAILURE() << "too faint: " << low.dump();
  }
}

std::vector<Case> Cases() {
  // Each journey once at every shape, the languages spread over them (the colours do not change
  // with the language; the lengths, and with them best-fit sizes, do).
  const std::pair<const char*, const char*> shapes[] = {
      {"en", "1280x720"}, {"de", "1024x768"}, {"fr", "1680x720"}, {"en", "800x360"}};
  std::vector<Case> out;
  for (Journey (*make)() : {Menus, Poor, Fall, Won, Endless, Tutorial})
    for (const auto& [lang, size] : shapes) out.push_back({make, lang, size});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Screens, TextContrast, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return NameOf(info.param); });

}  // namespace
