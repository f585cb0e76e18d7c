// Checks the level sections as a player meets them: every template a section names exists and is
// pooled, every streamed section streams the next one, offers a continue point ahead of every
// place where the ninja can die, keeps its gaps within reach for its difficulty, and the mission
// pools hold their targets where they can be reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/SectionSources.h"
#include "BuildPaths.h"

namespace fs = std::filesystem;
using contenttest::Item;
using contenttest::Section;
using contenttest::SectionSources;

namespace {

const std::set<std::string> kDangers = {"Spike",  "SpikeWide",    "GoombaEnemy", "FlyingEnemy",
                                        "Cannon", "CannonFlying", "TestEnemy"};

std::set<std::string> PooledTemplates() {
  std::set<std::string> names;
  const nlohmann::json list = contenttest::ReadJson(fs::path(TOBIKAGE_ASSET_DIR) / "Recycle/RecycleList.json");
  if (list.contains("recycleList"))
    for (const auto& e : list["recycleList"]) names.insert(e.value("prefab", ""));
  return names;
}

/// The section names of every story and test-free group, by group asset name.
std::map<std::string, std::vector<std::string>> Groups() {
  std::map<std::string, std::vector<std::string>> groups;
  for (const auto& e : fs::directory_iterator(fs::path(TOBIKAGE_ASSET_DIR) / "Missions/LevelGroups")) {
    const std::string name = e.path().stem().string();
    if (name.rfind("Test", 0) == 0) continue;
    const nlohmann::json g = contenttest::ReadJson(e.path());
    for (const auto& s : g.value("levelList", nlohmann::json::array())) groups[name].push_back(s.get<std::string>());
  }
  return groups;
}

/// Every section the game streams (in some group), the start section, and every section made
/// for a pool that waits outside its group (all but the test, tutorial, showcase and win ones).
std::set<std::string> StreamedSections() {
  std::set<std::string> names{"StartSection"};
  for (const auto& [group, list] : Groups()) names.insert(list.begin(), list.end());
  for (const auto& [name, section] : SectionSources::Get().sections())
    if (name.rfind("Test", 0) != 0 && name.rfind("Tutorial", 0) != 0 && name.rfind("Objects", 0) != 0 &&
        name != "WinSection")
      names.insert(name);
  return names;
}

/// A continue point opens the section, stands within 8 units ahead of every place where the
/// ninja can die, on ground and clear of spikes and cannons.
void ExpectContinuePoints(const std::string& name, const Section& s) {
  std::vector<float> spawns;
  for (const Item& i : s.items)
    if (i.prefab == "ContinueSpawn") spawns.push_back(i.x);
  std::sort(spawns.begin(), spawns.end());
  // A death near the end is caught by the next section's opening continue point.
  ASSERT_FALSE(spawns.empty()) << name;
  EXPECT_LE(spawns.front(), 2.0f) << name << " must open with a continue point";

  std::vector<float> dangers;
  for (const Item& i : s.items)
    if (kDangers.count(i.prefab)) dangers.push_back(i.x);
  for (const auto& [from, to] : s.Gaps()) dangers.push_back(from);
  for (float d : dangers) {
    const bool ahead = std::any_of(spawns.begin(), spawns.end(), [&](float x) { return x >= d && x <= d + 8.0f; });
    EXPECT_TRUE(ahead || d + 8.0f >= s.width) << name << ": no continue point within 8 units ahead of x " << d;
  }

  for (const Item& spawn : s.items) {
    if (spawn.prefab != "ContinueSpawn") continue;
    const float x = spawn.x;
    const auto top = s.GroundTopAt(x);
    EXPECT_TRUE(top.has_value()) << name << ": continue point at x " << x << " is over a gap";
    // The ninja drops in onto the ground from a little above it, never from inside it.
    if (top) {
      EXPECT_GT(spawn.y, *top + 0.2f) << name << ": continue point at x " << x << " is in the ground";
    }
    for (const Item& i : s.items)
      if (i.prefab == "Spike" || i.prefab == "SpikeWide" || i.prefab == "Cannon") {
        EXPECT_GT(std::abs(i.x - x), 0.6f) << name << ": continue point at x " << x << " on top of " << i.prefab;
      }
  }
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST(SectionContent, EveryTemplateASectionNamesExistsAndIsPooled) {
  const SectionSources& sources = SectionSources::Get();
  ASSERT_GT(sources.sections().size(), 40u) << "too few sections for a varied run";
  const std::set<std::string> pooled = PooledTemplates();
  ASSERT_FALSE(pooled.empty());
  for (const auto& [name, section] : sources.sections())
    for (const Item& item : section.items) {
      EXPECT_TRUE(sources.HasTemplate(item.prefab)) << name << ": no template " << item.prefab;
      EXPECT_TRUE(pooled.count(item.prefab)) << name << ": " << item.prefab << " is not in Recycle/RecycleList";
    }
}

TEST(SectionContent, EveryNamedSectionHasASource) {
  const SectionSources& sources = SectionSources::Get();
  for (const auto& [group, list] : Groups()) {
    EXPECT_FALSE(list.empty()) << group;
    for (const std::string& name : list) EXPECT_TRUE(sources.sections().count(name)) << group << " names " << name;
  }
  EXPECT_TRUE(sources.sections().count("StartSection"));
  EXPECT_TRUE(sources.sections().count("WinSection"));
}

TEST(SectionContent, StreamedSectionsStreamOnAndOfferAContinueAheadOfEveryDanger) {
  const SectionSources& sources = SectionSources::Get();
  for (const std::string& name : StreamedSections()) {
    auto it = sources.sections().find(name);
    ASSERT_NE(it, sources.sections().end()) << name;
    const Section& s = it->second;
    EXPECT_EQ(s.Count("SpawnGround"), 1) << name << " must stream the next section exactly once";
    ExpectContinuePoints(name, s);
  }
}

TEST(SectionContent, TheWinSectionOffersAContinueAndStreamsNothing) {
  const SectionSources& sources = SectionSources::Get();
  auto it = sources.sections().find("WinSection");
  ASSERT_NE(it, sources.sections().end());
  EXPECT_EQ(it->second.Count("SpawnGround"), 0) << "the level ends with the win section";
  ExpectContinuePoints("WinSection", it->second);
}

TEST(SectionContent, TutorialSectionsCatchAFallIntoEveryGap) {
  // The tutorial has no continue: a fall restarts the section from a reset box in the gap.
  const SectionSources& sources = SectionSources::Get();
  int tutorials = 0;
  for (const auto& [name, s] : sources.sections()) {
    if (name.rfind("Tutorial", 0) != 0) continue;
    ++tutorials;
    EXPECT_EQ(s.Count("TutorialWin"), 1) << name << " must end its card";
    for (const auto& [from, to] : s.Gaps()) {
      const bool caught = std::any_of(s.items.begin(), s.items.end(), [&, from = from, to = to](const Item& i) {
        return i.prefab == "TutorialReset" && i.x > from && i.x < to && i.y < 0.0f;
      });
      EXPECT_TRUE(caught) << name << ": no reset below the gap from x " << from << " to " << to;
    }
  }
  EXPECT_EQ(tutorials, 4);
}

TEST(SectionContent, GapsStayWithinReachForTheirDifficulty) {
  // A single jump carries the running ninja about 2 units, a double jump about 3.
  const std::vector<std::pair<std::string, float>> widest = {{"VeryEasy", 1.2f}, {"Easy", 1.6f}, {"Medium", 2.6f}};
  const SectionSources& sources = SectionSources::Get();
  for (const auto& [group, list] : Groups())
    for (const auto& [suffix, limit] : widest) {
      if (!EndsWith(group, suffix) || (suffix == "Easy" && EndsWith(group, "VeryEasy"))) continue;
      for (const std::string& name : list)
        for (const auto& [from, to] : sources.sections().at(name).Gaps())
          EXPECT_LE(to - from, limit + 1e-3f) << group << "/" << name << ": gap at x " << from;
    }
}

TEST(SectionContent, MissionTargetsStandWhereTheNinjaCanTakeThem) {
  const SectionSources& sources = SectionSources::Get();
  for (const auto& [group, list] : Groups())
    for (const std::string& name : list) {
      const Section& s = sources.sections().at(name);
      const bool special = group.rfind("Espionage", 0) == 0 || group.rfind("Sabotage", 0) == 0 ||
                           group.rfind("Assassination", 0) == 0 || group.rfind("Wandering", 0) == 0;
      if (!special) {
        // A shrine in a regular section would break a Wandering series the player cannot see coming.
        EXPECT_EQ(s.Count("Shrine") + s.Count("Scroll") + s.Count("BreakableBridge"), 0) << group << "/" << name;
        continue;
      }
      for (const Item& i : s.items) {
        if (i.prefab == "BreakableBridge") {
          // Diving through drops the ninja into a shallow trench it can run out of, not a pit; the
          // camera shows only about 0.25 units below the ground line.
          const auto floor = s.GroundTopAt(i.x);
          ASSERT_TRUE(floor.has_value()) << name << ": bridge over a pit";
          EXPECT_LT(*floor, i.y) << name;
          EXPECT_GE(*floor, i.y - 0.25f) << name << ": trench deeper than the view";
        }
        if (i.prefab == "Shrine") {
          EXPECT_TRUE(s.GroundTopAt(i.x).has_value()) << name;
          for (const Item& d : s.items)
            if (kDangers.count(d.prefab) && d.prefab != "FlyingEnemy") {
              EXPECT_FALSE(d.x < i.x && d.x > i.x - 1.5f) << name << ": " << d.prefab << " forces a jump over the shrine";
            }
        }
        if (i.prefab == "Scroll") {
          // A double jump lifts the ninja's feet about 1.05 units; its pick-up box reaches a little higher.
          EXPECT_LE(i.y - s.GroundTopAt(i.x).value_or(0.0f), 1.3f) << name << ": scroll out of reach";
        }
      }
      const int targets = group.rfind("Espionage", 0) == 0   ? s.Count("Scroll")
                          : group.rfind("Sabotage", 0) == 0  ? s.Count("BreakableBridge")
                          : group.rfind("Wandering", 0) == 0 ? s.Count("Shrine")
                                                             : s.Count("GoombaEnemy") + s.Count("FlyingEnemy");
      EXPECT_GE(targets, 1) << group << "/" << name << " holds none of its mission's targets";
    }
}
