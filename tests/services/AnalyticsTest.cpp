/*
 * Follows an event from the static calls of AnalyticsManager, through whichever AnalyticsService
 * is current, to a JSON object or a line on disk. A recording service shows the exact keys and
 * value kinds, and the tests on the local service read its files back and check rotation and a
 * missing folder. The last two tests cover who installs the service and who removes it. The
 * current service, the manager instance, the preferences and the log capture are global, so the
 * fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "progress/CHEST_REWARD.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsService.h"
#include "services/LocalAnalyticsService.h"
#include "services/ServicesTestSupport.h"
#include "support/TempDir.h"

namespace {
using servicestest::Logged;

struct RecordingAnalytics : AnalyticsService {
  std::vector<nlohmann::json> events;
  void CustomEvent(std::string_view name, const AnalyticsParameters& parameters) override {
    // Building the event with the local service's own function means the tests see the structure
    // that would be written. The fixed time keeps it independent of the clock.
    events.push_back(LocalAnalyticsService::EventJson(name, parameters, "t"));
  }
};

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  // parse throws on a line that is not whole JSON, so a torn line fails the test that reads it.
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
  }
  void TearDown() override {
    // The world goes first, so that a manager is destroyed while the preferences are still open.
    world.Clear();
    // Tests install services that live in the test body and are gone by now, so the pointer must
    // not stay behind for the next test.
    AnalyticsService::SetCurrent(nullptr);
    engine::Preferences::Close();
    engine::Log::SetCapture(false);
  }
  testsupport::TempDir dir;
  engine::World world;
};

TEST_F(AnalyticsTest, EventsCarryTheirExactNamesKeysAndValueKinds) {
  RecordingAnalytics rec;
  AnalyticsService::SetCurrent(&rec);
  AnalyticsManager::ChestOpened(ChestRewardName(GEMS_1), -1, 0);
  AnalyticsManager::ChestOpened(ChestRewardName(SHURIKEN_1), 4, 6);
  // The mission number is sent as the text "-1", while the -1 of shuriken_type above stays a
  // number.
  AnalyticsManager::MissionComplete(-1, "Endless", false, 123.5f, 17, 3, 2);
  AnalyticsManager::MissionComplete(12, "Sabotage", true, 0.0f, 0, 0, 0);
  AnalyticsManager::ControlsSelected("SwipeOnly");
  AnalyticsManager::UpgradeEvent("Magnet");
  AnalyticsManager::MissionUnlockedWithVideoAdEvent();

  const nlohmann::json expected[] = {
      {{"event", "ChestOpened"}, {"params", {{"chest_type", "GEMS_1"}, {"shuriken_type", -1}, {"gemCost", 0}}}},
      {{"event", "ChestOpened"}, {"params", {{"chest_type", "SHURIKEN_1"}, {"shuriken_type", 4}, {"gemCost", 6}}}},
      {{"event", "MissionComplete"},
       {"params",
        {{"mission", "-1"},
         {"mission_type", "Endless"},
         {"result", false},
         {"distance", 123.5},
         {"coins", 17},
         {"enemy_killed", 3},
         {"locked", 2}}}},
      {{"event", "MissionComplete"},
       {"params",
        {{"mission", "12"},
         {"mission_type", "Sabotage"},
         {"result", true},
         {"distance", 0.0},
         {"coins", 0},
         {"enemy_killed", 0},
         {"locked", 0}}}},
      {{"event", "ControlsSelected"}, {"params", {{"selectedControl", "SwipeOnly"}}}},
      {{"event", "PlayerUpgrade"}, {"params", {{"type", "Magnet"}}}},
      {{"event", "VideoAdUnlock"}, {"params", nlohmann::json::object()}},
  };
  ASSERT_EQ(rec.events.size(), std::size(expected));
  // The params are compared as dumped text because that shows the kinds: a float zero prints as
  // 0.0 and an integer zero as 0. Objects keep their keys sorted, so the order in which the table
  // above lists them does not matter.
  for (size_t i = 0; i < rec.events.size(); ++i) {
    EXPECT_EQ(rec.events[i]["event"], expected[i]["event"]) << i;
    // json equality compares kinds too: "-1" the text is not -1 the number, 0.0 is not 0.
    EXPECT_EQ(rec.events[i]["params"].dump(), expected[i]["params"].dump()) << i;
  }
  EXPECT_TRUE(rec.events[2]["params"]["mission"].is_string());
  EXPECT_TRUE(rec.events[2]["params"]["distance"].is_number_float());
  EXPECT_TRUE(rec.events[2]["params"]["result"].is_boolean());
}

TEST_F(AnalyticsTest, TheLocalServiceAppendsOneJsonLinePerEvent) {
  LocalAnalyticsService local(dir.path() / "analytics.jsonl");
  AnalyticsService::SetCurrent(&local);
  // 250.25 is exact in binary, so it comes through float, text and double unchanged and can be
  // compared with ==.
  AnalyticsManager::MissionComplete(3, "Espionage", true, 250.25f, 40, 5, 1);
  AnalyticsManager::ChestOpened(ChestRewardName(COINS_50), -1, 0);

  const auto lines = ReadLines(dir.path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "MissionComplete");
  EXPECT_EQ(lines[0]["params"]["mission"], "3");
  EXPECT_EQ(lines[0]["params"]["distance"], 250.25);
  EXPECT_EQ(lines[0]["params"]["coins"], 40);
  EXPECT_EQ(lines[1]["event"], "ChestOpened");
  EXPECT_EQ(lines[1]["params"]["chest_type"], "COINS_50");
  const std::string time = lines[1]["time"];
  // A UTC time such as 2026-01-01T00:00:00Z has 20 characters: 10 for the date, the T, 8 for the
  // time and the Z.
  EXPECT_EQ(time.size(), 20u);
  EXPECT_EQ(time.back(), 'Z');
}

TEST_F(AnalyticsTest, TheFileIsRotatedBeforeItPassesItsLimit) {
  const std::filesystem::path file = dir.path() / "analytics.jsonl";
  constexpr std::uintmax_t kLimit = 1000;
  LocalAnalyticsService local(file, kLimit, 2);
  const AnalyticsParameters params = {{"type", std::string("Shuriken")}};
  // The sample time is as long as a real one, so this line has the size of each line the loop
  // writes.
  const std::string oneLine =
      LocalAnalyticsService::EventJson("PlayerUpgrade", params, "2026-01-01T00:00:00Z").dump() + "\n";
  // Rounding down gives the whole lines that fit. Lines of 90 bytes, for example, would go 11 to a
  // file, and 47 events would fill four files and leave 3 lines in a fifth.
  const int perFile = static_cast<int>(kLimit / oneLine.size());
  const int total = perFile * 4 + 3;
  for (int i = 0; i < total; ++i) local.CustomEvent("PlayerUpgrade", params);

  for (const auto& f : {file, local.RotatedFile(1), local.RotatedFile(2)}) {
    ASSERT_TRUE(std::filesystem::exists(f)) << f;
    EXPECT_LE(std::filesystem::file_size(f), kLimit) << f;
    for (const auto& line : ReadLines(f)) EXPECT_EQ(line["event"], "PlayerUpgrade") << "no torn line in " << f;
  }
  // Of the four full files the two newest remain as numbers 1 and 2, and the older two have been
  // dropped.
  EXPECT_FALSE(std::filesystem::exists(local.RotatedFile(3))) << "only two old files are kept";
  EXPECT_EQ(ReadLines(file).size(), 3u);
  EXPECT_EQ(ReadLines(local.RotatedFile(1)).size(), static_cast<size_t>(perFile));
  EXPECT_EQ(ReadLines(local.RotatedFile(2)).size(), static_cast<size_t>(perFile));
}

TEST_F(AnalyticsTest, AnUnwritableFolderLosesTheEventButNotTheGame) {
  // Nothing creates missing-folder, so the file cannot be opened.
  LocalAnalyticsService local(dir.path() / "missing-folder" / "analytics.jsonl");
  local.CustomEvent("VideoAdUnlock", {});
  EXPECT_TRUE(Logged({"analytics.jsonl", "VideoAdUnlock", "not written"}));
}

TEST_F(AnalyticsTest, TheFirstManagerInstallsTheLocalServiceInTheDataFolder) {
  // The data folder is the one that holds the open preferences file, so this has to come before
  // the manager is created.
  engine::Preferences::Open(dir.path() / "preferences.json");
  auto* first = world.CreateGameObject("Analytics")->AddComponent<AnalyticsManager>();
  engine::GameObject* secondObject = world.CreateGameObject("Analytics2");
  secondObject->AddComponent<AnalyticsManager>();
  EXPECT_EQ(AnalyticsManager::instance, first);
  // A second manager gives up its whole object and leaves the first in place.
  EXPECT_TRUE(secondObject->destroyed());
  EXPECT_FALSE(AnalyticsService::IsNull());
  AnalyticsManager::UpgradeEvent("Health");
  const auto lines = ReadLines(dir.path() / LocalAnalyticsService::kFileName);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["params"]["type"], "Health");

  world.Clear();
  EXPECT_EQ(AnalyticsManager::instance, nullptr);
  EXPECT_TRUE(AnalyticsService::IsNull()) << "the local service goes with its manager";
}

TEST_F(AnalyticsTest, AServiceInstalledBeforeTheManagerIsKept) {
  RecordingAnalytics rec;
  // The order matters: the manager installs the local service only when none is current yet.
  AnalyticsService::SetCurrent(&rec);
  engine::Preferences::Open(dir.path() / "preferences.json");
  world.CreateGameObject("Analytics")->AddComponent<AnalyticsManager>();
  AnalyticsManager::ControlsSelected("SwipeLeft");
  EXPECT_EQ(rec.events.size(), 1u);
  // No file appears, so the manager did not start a local service beside the installed one.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / LocalAnalyticsService::kFileName));
}

}  // namespace
