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

#include "BuildPaths.h"
#include "content/SectionSources.h"
#include "level/SectionRules.h"

namespace fs = std::filesystem;
using contenttest::Section;
using contenttest::SectionSources;

namespace {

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

/// Every fault the rules find, one line each, prefixed with where the section is drawn from.
std::string Faults(const std::string& where, const Section& s, const SectionPoolClaim& claim) {
  std::string out;
  for (const SectionFault& f : SectionRules::Check(s.layout, claim)) {
    out += "\n  " + where;
    if (f.item >= 0)
      out += " item " + std::to_string(f.item) + " (" + s.items[static_cast<size_t>(f.item)].prefab + ")";
    out += ": " + f.message;
  }
  return out;
}

}  // namespace

TEST(SectionContent, EveryTemplateASectionNamesExistsAndIsPooled) {
  const SectionSources& sources = SectionSources::Get();
  ASSERT_GT(sources.sections().size(), 40u) << "too few sections for a varied run";
  const std::set<std::string> pooled = PooledTemplates();
  ASSERT_FALSE(pooled.empty());
  for (const auto& [name, section] : sources.sections())
    for (const contenttest::Item& item : section.items) {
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
  SectionPoolClaim streamed;
  streamed.streamed = true;
  std::string faults;
  for (const std::string& name : StreamedSections()) {
    auto it = sources.sections().find(name);
    ASSERT_NE(it, sources.sections().end()) << name;
    faults += Faults(name, it->second, streamed);
  }
  EXPECT_EQ(faults, "");
}

TEST(SectionContent, TheWinSectionOffersAContinueAndStreamsNothing) {
  const SectionSources& sources = SectionSources::Get();
  auto it = sources.sections().find("WinSection");
  ASSERT_NE(it, sources.sections().end());
  SectionPoolClaim win;
  win.winSection = true;
  EXPECT_EQ(Faults("WinSection", it->second, win), "");
}

TEST(SectionContent, TutorialSectionsCatchAFallIntoEveryGap) {
  const SectionSources& sources = SectionSources::Get();
  SectionPoolClaim tutorial;
  tutorial.tutorial = true;
  int tutorials = 0;
  std::string faults;
  for (const auto& [name, s] : sources.sections()) {
    if (name.rfind("Tutorial", 0) != 0) continue;
    ++tutorials;
    faults += Faults(name, s, tutorial);
  }
  EXPECT_EQ(faults, "");
  EXPECT_EQ(tutorials, 4);
}

TEST(SectionContent, EverySectionKeepsTheRulesOfEveryGroupThatDrawsIt) {
  // Gaps within reach for the group's difficulty; mission targets only in special groups, each
  // of them where the ninja can take it, and at least one per section.
  const SectionSources& sources = SectionSources::Get();
  std::string faults;
  int checked = 0;
  for (const auto& [group, list] : Groups())
    for (const std::string& name : list) {
      faults += Faults(group + "/" + name, sources.sections().at(name), SectionPoolClaim::FromGroup(group));
      ++checked;
    }
  EXPECT_EQ(faults, "");
  EXPECT_GT(checked, 40);
}
