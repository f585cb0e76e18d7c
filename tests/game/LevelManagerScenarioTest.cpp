// The real game, headless: an endless run started from the command line streams its level as
// the ninja runs, keeps the pools bounded, and the same seed builds the same level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "BuildPaths.h"
#include "support/TempDir.h"

namespace {

nlohmann::json RunGame(const testsupport::TempDir& dir, const std::string& args, const std::string& tag) {
  const auto report = dir.path() / (tag + ".json");
  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(TOBIKAGE_EXE) +
                          " --headless --data-dir " + (dir.path() / tag).string() + " --report " + report.string() +
                          " " + args + " > /dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(report);
  if (!in) return {};
  return nlohmann::json::parse(in, nullptr, false);
}

/// The start count the pool list gives a template (-1 when it has no entry).
int StartCount(const std::string& prefab) {
  std::ifstream in(std::string(TOBIKAGE_ASSET_DIR) + "/Recycle/RecycleList.json");
  const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
  if (list.is_object() && list.contains("recycleList"))
    for (const auto& entry : list["recycleList"])
      if (entry.value("prefab", "") == prefab) return entry.value("startCount", 0);
  return -1;
}

TEST(LevelScenario, AnEndlessRunStreamsItsLevelAndTheSameSeedBuildsTheSameOne) {
  testsupport::TempDir dir;
  nlohmann::json a = RunGame(dir, "--endless --seed 5 --frames 1500", "a");
  nlohmann::json b = RunGame(dir, "--endless --seed 5 --frames 1500", "b");
  ASSERT_TRUE(a.contains("run")) << a.dump();
  const nlohmann::json& run = a["run"];
  EXPECT_EQ(run["missionType"], "Endless");
  ASSERT_GT(run["distance"].get<int>(), 100) << "the ninja did not run";
  EXPECT_GT(run["sectionsPlaced"].get<int>(), 5) << "no section was streamed";
  // Sections reach ahead of the ninja.
  EXPECT_GT(run["nextGroundX"].get<float>(), run["distance"].get<float>() / 10.0f);
  EXPECT_EQ(run["sections"], b["run"]["sections"]);
  // What went behind came back: no ground bin had to grow.
  for (const auto& bin : a["pool"])
    if (bin["template"] == "Ground" || bin["template"] == "SpawnGround") {
      EXPECT_LE(bin["inUse"].get<int>(), bin["count"].get<int>());
      EXPECT_EQ(bin["count"].get<int>(), StartCount(bin["template"])) << bin.dump();
    }
}

TEST(LevelScenario, AnInfiltrationRunPlacesItsEndSequenceOnceAndIsWonAtTheWinTrigger) {
  // The first Infiltration record of the story catalogue, wherever it is.
  std::ifstream catalogue(std::string(TOBIKAGE_ASSET_DIR) + "/Missions/MissionList.json");
  nlohmann::json list = nlohmann::json::parse(catalogue, nullptr, false);
  int index = -1;
  int goal = 0;
  for (size_t i = 0; list.contains("missions") && i < list["missions"].size(); ++i)
    if (list["missions"][i].value("missionType", "") == "Infiltration") {
      index = static_cast<int>(i);
      goal = list["missions"][i].value("goal", 0);
      break;
    }
  ASSERT_GE(index, 0) << "the story catalogue has no Infiltration mission";
  testsupport::TempDir dir;
  // The ninja runs at about 3 units a second; leave room for the intro and the end sequence.
  const int frames = (goal + 60) * 20 + 600;
  nlohmann::json r =
      RunGame(dir, "--bot --mission " + std::to_string(index) + " --seed 3 --frames " + std::to_string(frames), "inf");
  ASSERT_TRUE(r.contains("run")) << r.dump();
  const nlohmann::json& run = r["run"];
  // The autoplay bot steers through the real input, so the run reaches its end sequence.
  ASSERT_FALSE(r["ninja"].value("runLost", false)) << "the bot lost the run: " << run.dump();
  EXPECT_TRUE(run["endLoaded"].get<bool>());
  EXPECT_TRUE(run["missionEnded"].get<bool>());
  const auto& sections = run["sections"];
  ASSERT_GE(sections.size(), 7u);
  EXPECT_EQ(sections.back(), "WinSection");
  int wins = 0;
  for (const auto& name : sections) wins += name == "WinSection";
  EXPECT_EQ(wins, 1);
}

}  // namespace
