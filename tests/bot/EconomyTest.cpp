// The early economy as a new player meets it. The novice bot plays the story in catalogue order
// from a new save, every run in the same data folder; a lost mission is played again with the
// next seed (its gold is kept, as the game keeps it), a won one pays its experience and the next
// mission follows. After each run the save is read back as the next start reads it, with the
// prices of the upgrade tables the game loads. The first upgrade must be affordable after the
// first or second run, the second heart and the endless run within five wins. Chests are not
// opened and nothing is bought, so this is the least a player owns at each point.
//
// Player p starts at seed p + 1 and steps through seeds 1 to 20 as scripts/curve.py does, so
// these twenty tests are its economy table's twenty players: a change of the catalogue, the
// sections or the prices that makes a new player wait longer fails here with the player's runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "progress/PlayerStats.h"
#include "scenarios/mission/ScenarioSupport.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {
using testsupport::RunGame;

constexpr int kSeeds = 20;
#if defined(TOBIKAGE_ASAN)
// Under the sanitizers the first five players: the same missions, save and price reads, a
// quarter of the runs (the normal run holds the aims for all twenty).
constexpr int kPlayers = 5;
#else
constexpr int kPlayers = kSeeds;
#endif

struct Owned {
  int gold = 0, experience = 0, level = 0;
  int cheapestUpgrade = 0, secondHeart = 0;
};

Owned ReadSave(const std::filesystem::path& dataDir) {
  scenario::SavedProgress progress(dataDir);
  return {
      PlayerStats::PlayerGold(), PlayerStats::ExperiencePoints(), PlayerStats::GetExperienceLevel(),
      std::min({PlayerStats::PlayerShurikenPrice(), PlayerStats::PlayerSlidePrice(), PlayerStats::PlayerHealthPrice(),
                PlayerStats::PickupMagnetPrice(), PlayerStats::PickupSeekerPrice()}),
      PlayerStats::PlayerHealthPrice()};
}

class Economy : public ::testing::TestWithParam<int> {};

TEST_P(Economy, ANovicePlayerReachesTheFirstUpgradeTheSecondHeartAndTheEndlessRunInTime) {
  const int player = GetParam();
  testsupport::TempDir dir;
  std::optional<int> upgradeRun, heartWin, endlessWin;
  std::string history;  // each run: mission, seed, outcome, gold and experience owned after it
  int runs = 0, wins = 0, mission = 0, tries = 0;
  // Twelve runs are far more than the aims need: a player still short then has failed them.
  while (runs < 12 && !(upgradeRun && heartWin && endlessWin)) {
    const int seed = 1 + (player + tries) % kSeeds;
    auto run = RunGame(dir.path(), {"--bot", "novice", "--mission", std::to_string(mission), "--seed",
                                    std::to_string(seed), "--frames", "20000"});
    ASSERT_EQ(run.exitCode, 0) << "mission " << mission << " seed " << seed << "\n" << run.output;
    const bool won = run.report["result"].value("outcome", "") == "won";
    ++runs;
    if (won) {
      ++wins;
      ++mission;
      tries = 0;
    } else {
      ++tries;
    }
    const Owned owned = ReadSave(dir.path() / "data");
    ASSERT_EQ(owned.gold, run.report["player"]["gold"].get<int>()) << "the save holds what the run banked";
    history += " [" + std::to_string(mission - won) + " seed " + std::to_string(seed) + (won ? " won" : " lost") +
               ": " + std::to_string(owned.gold) + " gold " + std::to_string(owned.experience) + " xp]";
    if (!upgradeRun && owned.gold >= owned.cheapestUpgrade) upgradeRun = runs;
    if (!heartWin && owned.gold >= owned.secondHeart) heartWin = wins;
    if (!endlessWin && owned.level >= 1) endlessWin = wins;
  }
  SCOPED_TRACE("player " + std::to_string(player) + ":" + history);
  ASSERT_TRUE(upgradeRun && heartWin && endlessWin) << "an unlock not reached in " << runs << " runs";
  EXPECT_LE(*upgradeRun, 2) << "the first upgrade after the first or second run";
  EXPECT_LE(*heartWin, 5) << "the second heart within five wins";
  EXPECT_LE(*endlessWin, 5) << "the endless run within five wins";
}

INSTANTIATE_TEST_SUITE_P(TwentyPlayers, Economy, ::testing::Range(0, kPlayers),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Player" + std::to_string(info.param);
                         });

}  // namespace
