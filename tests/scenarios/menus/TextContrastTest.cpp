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
#include "ScreenJourneys.h"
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

using screenjourneys::At;
using screenjourneys::Check;
using screenjourneys::Endless;
using screenjourneys::Fall;
using screenjourneys::Journey;
using screenjourneys::Prefs;
using screenjourneys::Won;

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

// The menus' rich player, with other players on the leaderboard and two achievements.
void SeedRich(const std::filesystem::path& data) {
  screenjourneys::SeedRichPlayer(data);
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

Journey Menus() { return screenjourneys::Menus(SeedRich); }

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
