// The main menu through the real executable in every language at 16:9, 4:3, 21:9 and a phone's
// size, on saves that put the longest texts on it: no text of the menu or of its currency bar
// may run past its box, leave the screen or lie over another one. The pictures are left in
// build/screenshots/menus for a person to look at.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "MenuSave.h"
#include "progress/ChestAwardType.h"
#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "storage/DateTime.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

struct Slot {
  int missionIndex;
  int lockedSeconds;  // 0: available
};

struct MenuState {
  const char* name;
  std::vector<Slot> slots;
  int gold, gems, experience;
  std::vector<ChestAwardType> chests;  // timers running on the first two
  int endlessBest = 0;
};

// Catalogue entries by type: 0 Espionage, 1 Infiltration, 2 Assassination, 3 Sabotage and 4
// Wandering, all very easy (the longest difficulty names); from 201 on the hard ones, 222 being
// the longest infiltration.
const MenuState kStates[] = {
    {"hard",
     {{222, 0}, {209, 0}, {202, 0}, {204, 0}, {203, 0}},
     1234567,
     99999,
     5000,  // the highest level; endless open and never scored, so its label hops
     {CHEST_LEVEL_2, CHEST_LEVEL_1, CHEST_TUTORIAL}},
    {"veryeasy", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 0, 0, 0, {}},
    // Locked slots: hours and minutes countdowns (25 hours shows the hours part, 1).
    {"locked",
     {{222, 23 * 3600 + 59 * 60 + 50}, {209, 59 * 60 + 50}, {1, 0}, {204, 25 * 3600}, {4, 0}},
     80,
     3,
     150,
     {CHEST_LEVEL_2, CHEST_LEVEL_2, CHEST_LEVEL_1, CHEST_LEVEL_1},
     123456},  // a long best distance under a resting label
};

void PrintTo(const MenuState& s, std::ostream* os) { *os << s.name; }

void Seed(const std::filesystem::path& dataDir, const MenuState& s) {
  std::filesystem::create_directories(dataDir);
  DataStorage::SetDataDirectory(dataDir);
  DataStorage::Initialize();
  DataStorage::SetTutorialPlayed();
  for (size_t i = 0; i < s.slots.size(); ++i)
    PlayerStats::UpdateActiveMissionData(static_cast<int>(i), s.slots[i].missionIndex,
                                         DateTime::Now().AddSeconds(s.slots[i].lockedSeconds));
  PlayerStats::PlayerGoldIncrement(s.gold);
  PlayerStats::PlayerGemsIncrement(s.gems);
  PlayerStats::ExperiencePointsIncrement(s.experience);
  PlayerStats::EndlessHighScoreSubmit(s.endlessBest);
  for (size_t i = 0; i < s.chests.size(); ++i) {
    PlayerStats::UpdateChestData(static_cast<int>(i), s.chests[i], false);
    if (i < 2) PlayerStats::StartChestTimer(static_cast<int>(i));
  }
  ASSERT_TRUE(DataStorage::Save());
  DataStorage::Shutdown();
}

/// Entries of a report list that belong to the menu or its currency bar.
std::vector<std::string> MenuEntries(const nlohmann::json& list) {
  std::vector<std::string> out;
  for (const auto& e : list) {
    const std::string s = e.dump();
    if (s.find("/MainPanel/") != std::string::npos || s.find("/InfoPanel/") != std::string::npos) out.push_back(s);
  }
  return out;
}

class MainMenuLayout : public ::testing::TestWithParam<MenuState> {};

TEST_P(MainMenuLayout, NoTextOverflowsLeavesTheScreenOrOverlapsInAnyLanguageOrWindow) {
  const MenuState& state = GetParam();
  for (const char* lang : {"en", "de", "fr"})
    for (const char* size : {"1280x720", "1024x768", "1680x720", "800x360"}) {
      SCOPED_TRACE(std::string(lang) + " " + size);
      testsupport::TempDir dir;
      Seed(dir.path() / "data", state);
      const std::string shot =
          (menutest::ShotDir() / ("layout_" + std::string(state.name) + "_" + lang + "_" + size + ".png")).string();
      const auto run =
          testsupport::RunGame(dir.path(), {"--window", size, "--lang", lang, "--frames", "60", "--script",
                                            menutest::Script(dir, "at 20 click PlayButton\n"), "--screenshot", shot});
      ASSERT_EQ(run.exitCode, 0) << run.output;
      EXPECT_EQ(testsupport::StackOf(run), std::vector<std::string>{"MainPanel"});
      EXPECT_EQ(run.report.value("errors", -1), 0) << run.output;
      const nlohmann::json& layout = run.report["result"]["textLayout"];
      ASSERT_TRUE(layout.is_object()) << run.report.dump();
      EXPECT_EQ(MenuEntries(layout["overflowing"]), std::vector<std::string>{});
      EXPECT_EQ(MenuEntries(layout["brokenWords"]), std::vector<std::string>{});
      EXPECT_EQ(MenuEntries(layout["offScreen"]), std::vector<std::string>{});
      EXPECT_EQ(MenuEntries(layout["overlapping"]), std::vector<std::string>{});
      // The check had texts to look at: five cards, the bars, the chest row, the endless button.
      EXPECT_GE(layout.value("drawn", 0), 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, MainMenuLayout, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<MenuState>& info) { return std::string(info.param.name); });

}  // namespace
