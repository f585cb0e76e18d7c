// What the game tells its outside services, seen in the files the local services write into the
// data folder after scripted runs of the real executable: the analytics events of a won mission
// and of a chest opened for gems, the games service left alone while signed out, and the
// endless best on the leaderboard screen when signed in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Localization.h"
#include "progress/GameData.h"
#include "scenarios/mission/ScenarioSupport.h"
#include "services/LocalAnalyticsService.h"
#include "services/LocalGamesService.h"

namespace {
using scenario::At;
using testsupport::GameRun;
using testsupport::StackOf;
namespace won = scenario::won;
namespace endless = scenario::endless;

std::set<std::string> KeysOf(const nlohmann::json& object) {
  std::set<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.insert(it.key());
  return keys;
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

class ServicesScenario : public scenario::ScenarioTest {};

TEST_F(ServicesScenario, AWonMissionAndAChestOpenedForGemsAreReportedWithTheirExactParameters) {
  // Signed out. After the win: the upgrade screen, back to the main menu, the tutorial chest's
  // timer started, then opened at once for its price (1 gem for a 1-minute chest).
  Prepare({.gems = 5, .jumpControl = 1});
  const long long opened = won::kLeave + 90;
  const std::string script = won::Script() + At(won::kLeave, "click NextButton") + At(won::kLeave + 20, "back") +
                             At(won::kLeave + 40, "click Chest0") + At(won::kLeave + 60, "click Chest0") +
                             At(won::kLeave + 80, "click OpenForGemsButton");
  GameRun run = Play(script, opened + 30, won::kArgs);
  const auto& player = run.report["player"];
  ASSERT_EQ(player["chestsOpened"], 1) << run.report["result"].dump();

  const auto events = scenario::JsonLines(data() / LocalAnalyticsService::kFileName);
  ASSERT_EQ(events.size(), 2u);
  ASSERT_EQ(events[0]["event"], "MissionComplete");
  const auto& mission = events[0]["params"];
  EXPECT_EQ(KeysOf(mission), (std::set<std::string>{"mission", "mission_type", "result", "distance", "coins",
                                                    "enemy_killed", "locked"}));
  EXPECT_EQ(mission["mission"], "1") << "the catalogue index as text";
  EXPECT_EQ(mission["mission_type"], "Infiltration");
  EXPECT_EQ(mission["result"], true);
  ASSERT_TRUE(mission["distance"].is_number_float());
  EXPECT_GE(mission["distance"].get<double>(), 1000.0) << "an Infiltration goal of 100 is 1000 distance units";
  const int runGold = run.report["result"]["gold"].get<int>();
  EXPECT_EQ(mission["coins"], runGold);
  EXPECT_EQ(mission["enemy_killed"], run.report["result"]["soldiersKilled"]);
  EXPECT_EQ(mission["locked"], 0) << "every slot was open when the run started";

  ASSERT_EQ(events[1]["event"], "ChestOpened");
  const auto& chest = events[1]["params"];
  EXPECT_EQ(KeysOf(chest), (std::set<std::string>{"chest_type", "shuriken_type", "gemCost"}));
  EXPECT_EQ(chest["gemCost"], 1);
  // The reported content is what the player got.
  const std::string kind = chest["chest_type"];
  const int shuriken = chest["shuriken_type"];
  const std::vector<int> unlocked = player["unlockedShurikens"];
  const bool hasShuriken = std::find(unlocked.begin(), unlocked.end(), shuriken) != unlocked.end();
  int gems = 5 - 1, gold = runGold;
  if (kind == "GEMS_1")
    gems += 1;
  else if (kind == "GEMS_10")
    gems += 10;
  else if (kind == "COINS_10")
    gold += 10;
  else if (kind == "COINS_50")
    gold += 50;
  else if (kind == "COINS_500")
    gold += 500;
  else
    EXPECT_EQ(kind, "SHURIKEN_1");
  EXPECT_EQ(player["gems"], gems) << kind;
  EXPECT_EQ(player["gold"], gold) << kind;
  if (kind == "SHURIKEN_1") {
    EXPECT_GE(shuriken, 1) << "a locked design, not the one owned from the start";
    EXPECT_TRUE(hasShuriken) << shuriken;
  } else {
    EXPECT_EQ(shuriken, -1);
  }

  // Signed out: the games service was sent nothing at all (no profile, no events, no file).
  const auto games = data() / LocalGamesService::kFileName;
  if (std::filesystem::exists(games)) {
    const nlohmann::json stored = ReadJson(games);
    EXPECT_TRUE(stored.value("events", nlohmann::json::object()).empty()) << stored.dump();
    EXPECT_TRUE(stored.value("leaderboards", nlohmann::json::object()).empty()) << stored.dump();
  }
}

TEST_F(ServicesScenario, TheLeaderboardScreenListsTheEndlessBestOfASignedInPlayer) {
  Prepare({.experience = 100, .signedIn = true});
  const long long shown = endless::kScreenSettled + 60;
  const std::string shot = scenario::ShotPath("services", "leaderboard.png");
  const std::string script = endless::Declined() + At(endless::kScreenSettled + 10, "click NextButton") +
                             At(endless::kScreenSettled + 30, "back") +
                             At(endless::kScreenSettled + 50, "click LeaderboardButton") +
                             At(shown, "screenshot " + shot);
  GameRun run = Play(script, shown + 1, endless::kArgs);
  ASSERT_EQ(StackOf(run), (std::vector<std::string>{"MainPanel", "LeaderboardPanel"})) << run.output;
  const int best = run.report["player"]["endlessHighScore"];
  ASSERT_GT(best, 0);

  const nlohmann::json stored = ReadJson(data() / LocalGamesService::kFileName);
  const auto& rows = stored["leaderboards"][GameData::LEADERBOARD_ID];
  ASSERT_EQ(rows.size(), 1u) << stored.dump();
  EXPECT_EQ(rows[0]["score"], best);
  const auto& counts = stored["events"];
  EXPECT_EQ(counts.value(GameData::EVENT_MISSION_ENDLESS, 0), 1) << stored.dump();
  EXPECT_EQ(counts.value(GameData::EVENT_DISTANCE_RAN, 0), best);
  EXPECT_FALSE(counts.contains(GameData::EVENT_MISSION_LOST)) << "an endless run counts only as endless";

  // The run's analytics line: "-1" for the endless mission, never won.
  const auto events = scenario::JsonLines(data() / LocalAnalyticsService::kFileName);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "MissionComplete");
  EXPECT_EQ(events[0]["params"]["mission"], "-1");
  EXPECT_EQ(events[0]["params"]["mission_type"], "Endless");
  EXPECT_EQ(events[0]["params"]["result"], false);
  EXPECT_EQ(events[0]["params"]["distance"], static_cast<double>(best));

  engine::Localization::Init("en");
  const std::string name = rows[0].value("name", "");
  EXPECT_EQ(run.report["result"]["leaderboardRows"],
            engine::Localization::Format("LEADERBOARD_ROW_SELF", 1, name, best));
  EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace

namespace {

std::string Shot(const std::string& name) { return scenario::ShotPath("menus", name); }

int SignedInFlag(const std::filesystem::path& data) {
  std::ifstream in(data / "preferences.json");
  const nlohmann::json prefs = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  return prefs.is_object() ? prefs.value("socialSignedIn", -1) : -1;
}

// The menu's sign-in control, in each language: "Sign in" while signed out, a "signed in" label
// once the click went through; the pictures are left for a person to look at.
TEST_F(ServicesScenario, TheMenuSignsInFromItsControlAndShowsTheStateInEveryLanguage) {
  Prepare({});
  for (const char* lang : {"en", "de", "fr"}) {
    SCOPED_TRACE(lang);
    const GameRun run = Play(
        "at 20 click PlayButton\n" + At(40, "screenshot " + Shot(std::string("sign_in_out_") + lang + ".png")) +
            At(50, "click SignInButton") + At(70, "screenshot " + Shot(std::string("sign_in_in_") + lang + ".png")),
        75, {"--lang", lang});
    EXPECT_EQ(run.report.value("errors", -1), 0) << run.output;
    EXPECT_TRUE(run.report.value("signedIn", false));
    EXPECT_EQ(SignedInFlag(data()), 1);
  }
}

// Signed in, the next start signs in again and the menu offers no sign-in; a sign-out from the
// settings lasts: the start after it stays signed out and the menu's sign-in shows again.
TEST_F(ServicesScenario, ASignOutFromTheSettingsLastsAcrossStartsAndTheMenuOffersTheSignInAgain) {
  Prepare({});
  const GameRun in = Play("at 20 click PlayButton\nat 40 click SignInButton\n", 50);
  ASSERT_TRUE(in.report.value("signedIn", false)) << in.output;

  // Signed in from the start: the hidden button cannot be clicked (a script error that stops the run).
  const auto probe = dir.Write("probe.txt", "at 20 click PlayButton\nat 30 click SignInButton\n");
  const GameRun hidden = testsupport::RunGame(dir.path(), {"--frames", "40", "--script", probe.string()});
  EXPECT_EQ(hidden.exitCode, 2) << hidden.output;
  EXPECT_NE(hidden.output.find("no visible UI object named 'SignInButton'"), std::string::npos) << hidden.output;

  const GameRun out =
      Continue("at 20 click PlayButton\nat 40 click SettingsButton\nat 60 click SignOutButton\nat 80 back\n", 90);
  EXPECT_FALSE(out.report.value("signedIn", true));
  EXPECT_EQ(SignedInFlag(data()), 0);
  EXPECT_EQ(StackOf(out), std::vector<std::string>{"MainPanel"});

  const GameRun after = Continue("at 20 click PlayButton\n", 40);
  EXPECT_FALSE(after.report.value("signedIn", true)) << "the start after a sign-out stays signed out";
  const GameRun again = Continue("at 20 click PlayButton\nat 40 click SignInButton\n", 50);
  EXPECT_EQ(again.report.value("errors", -1), 0) << again.output;
  EXPECT_TRUE(again.report.value("signedIn", false));
  EXPECT_EQ(SignedInFlag(data()), 1);
}

}  // namespace
