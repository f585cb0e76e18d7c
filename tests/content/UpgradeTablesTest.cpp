// assets/Upgrades/README.md quotes every upgrade table in one Markdown table (levels, prices,
// total). Authors tune the prices in the data files; this keeps the README's numbers, which the
// economy notes reason from, the ones the game loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "progress/UpgradableItem.h"

namespace fs = std::filesystem;

namespace {

struct Row {
  std::string levels, prices, total;
};

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  std::getline(in, cell, '|');  // before the first bar
  while (std::getline(in, cell, '|')) {
    const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
    cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
  }
  return cells;
}

/// The rows of the README whose first cell is a table's name in backticks.
std::map<std::string, Row> ReadmeRows(const fs::path& readme) {
  std::map<std::string, Row> rows;
  std::ifstream in(readme);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("| `")) continue;
    const auto cells = Cells(line);
    if (cells.size() < 5) continue;
    rows[cells[0].substr(1, cells[0].size() - 2)] = {cells[1], cells[3], cells[4]};
  }
  return rows;
}

std::string Joined(const std::vector<int>& v) {
  std::string s;
  for (int x : v) s += (s.empty() ? "" : ", ") + std::to_string(x);
  return s;
}

TEST(UpgradeTables, TheReadmeQuotesTheTablesTheGameLoads) {
  const fs::path folder = fs::path(TOBIKAGE_ASSET_DIR) / "Upgrades";
  const auto rows = ReadmeRows(folder / "README.md");
  ASSERT_FALSE(rows.empty()) << "no table rows in " << (folder / "README.md");
  size_t tables = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    ++tables;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    const auto item = UpgradableItem::Load("Upgrades/" + name);
    ASSERT_TRUE(item && item->upgradePrices) << "the game could not load it";
    const auto row = rows.find(name);
    ASSERT_NE(row, rows.end()) << "the README's table has no row for it";
    const std::vector<int>& prices = *item->upgradePrices;
    EXPECT_EQ(row->second.prices, Joined(prices));
    // The experience table's first entry is level 0's, which is not a level to reach.
    const bool experience = name == "ExperienceLevels";
    EXPECT_EQ(row->second.levels, std::to_string(prices.size() - (experience ? 1 : 0)));
    if (experience)
      EXPECT_EQ(row->second.total, "-");
    else
      EXPECT_EQ(row->second.total, std::to_string(std::accumulate(prices.begin(), prices.end(), 0)));
  }
  EXPECT_EQ(rows.size(), tables) << "the README names a table the folder does not hold";
}

}  // namespace
