// Checks the two mission catalogues as the game reads them: the story holds its repeating block,
// every group a mission draws from is non-empty and every section in it was exported, a mission's
// special pools hold that mission's targets, and the story's curve teaches first and rises after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/SectionSources.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "progress/MissionList.h"

namespace {

struct Draw {
  const char* what;
  const LevelGroup* group;
};

/// The groups a record's run draws from: the regular and special pools of its difficulty (special
/// ones only for the types that insert them) and the end sequence of an Infiltration level.
std::vector<Draw> DrawnGroups(const MissionData& m) {
  std::vector<Draw> out;
  const bool veryEasy = m.missionDifficulty == MissionDifficulty::VeryEasy;
  const bool special = m.missionType != MissionType::Infiltration && m.missionType != MissionType::Endless;
  if (veryEasy) {
    out.push_back({"levelGroupVeryEasy", &m.levelGroupVeryEasy});
    if (special) out.push_back({"levelGroupMissionVeryEasy", &m.levelGroupMissionVeryEasy});
  } else {
    out.push_back({"levelGroupEasy", &m.levelGroupEasy});
    out.push_back({"levelGroupMedium", &m.levelGroupMedium});
    if (special) {
      out.push_back({"levelGroupMissionEasy", &m.levelGroupMissionEasy});
      out.push_back({"levelGroupMissionMedium", &m.levelGroupMissionMedium});
    }
  }
  if (m.missionType == MissionType::Infiltration) out.push_back({"levelGroupEndSequence", &m.levelGroupEndSequence});
  return out;
}

int Targets(const contenttest::Section& s, MissionType type) {
  switch (type) {
    case MissionType::Espionage:
      return s.Count("Scroll");
    case MissionType::Sabotage:
      return s.Count("BreakableBridge");
    case MissionType::Assassination:
      return s.Count("GoombaEnemy") + s.Count("FlyingEnemy");
    case MissionType::Wandering:
      return s.Count("Shrine");
    default:
      return 0;
  }
}

const MissionList& Story() {
  static const MissionList list = MissionList::Load("Missions/MissionList");
  return list;
}

}  // namespace

TEST(Catalogue, BothCataloguesReadCleanlyAndTheStoryRepeatsFromTwoHundred) {
  const int errorsBefore = engine::Log::ErrorCount();
  const MissionList story = MissionList::Load("Missions/MissionList");
  const MissionList endless = MissionList::Load("Missions/EndlessList");
  EXPECT_EQ(engine::Log::ErrorCount(), errorsBefore) << "a catalogue or one of its groups reported bad data";
  ASSERT_GT(story.missions.size(), static_cast<size_t>(MissionList::REPEAT_MISSIONS_AT));
  const int size = static_cast<int>(story.missions.size());
  EXPECT_EQ(story.GetMissionAtIndex(size), MissionList::REPEAT_MISSIONS_AT);
  EXPECT_EQ(story.GetMissionAtIndex(size - 1), size - 1);
  ASSERT_FALSE(endless.missions.empty());
  EXPECT_EQ(endless.missions[0].missionType, MissionType::Endless);
}

TEST(Catalogue, EveryGroupAMissionDrawsFromIsNonEmptyAndExported) {
  const MissionList endless = MissionList::Load("Missions/EndlessList");
  std::vector<std::pair<std::string, const MissionData*>> records;
  for (size_t i = 0; i < Story().missions.size(); ++i)
    records.emplace_back("story " + std::to_string(i), &Story().missions[i]);
  if (!endless.missions.empty()) records.emplace_back("endless 0", &endless.missions[0]);
  for (const auto& [where, m] : records)
    for (const Draw& d : DrawnGroups(*m)) {
      EXPECT_FALSE(d.group->levelList.empty()) << where << ": " << d.what << " is empty";
      for (const std::string& name : d.group->levelList)
        EXPECT_TRUE(engine::Resources::TryLoadBytes("LevelData/" + name).has_value())
            << where << ": " << d.what << " names " << name << ", which was not exported";
    }
}

TEST(Catalogue, SpecialPoolsHoldTheMissionsTargets) {
  const auto& sections = contenttest::SectionSources::Get().sections();
  for (size_t i = 0; i < Story().missions.size(); ++i) {
    const MissionData& m = Story().missions[i];
    if (m.missionType == MissionType::Infiltration) continue;
    for (const LevelGroup* g : {&m.levelGroupMissionVeryEasy, &m.levelGroupMissionEasy, &m.levelGroupMissionMedium})
      for (const std::string& name : g->levelList) {
        auto it = sections.find(name);
        ASSERT_NE(it, sections.end()) << name;
        EXPECT_GE(Targets(it->second, m.missionType), 1)
            << "story " << i << ": " << name << " has no " << MissionTypeName(m.missionType) << " target";
      }
  }
}

TEST(Catalogue, TheStoryTeachesFirstAndRisesAfter) {
  const auto& missions = Story().missions;
  ASSERT_GT(missions.size(), 200u);
  // The first missions draw only from the very-easy pools and show every type.
  std::set<MissionType> firstTypes;
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(missions[i].missionDifficulty, MissionDifficulty::VeryEasy) << i;
    firstTypes.insert(missions[i].missionType);
  }
  EXPECT_EQ(firstTypes.size(), 5u);

  // Along the story (0..199) no type's goal, nor the medium chance, nor the wait ever drops.
  std::map<MissionType, int> lastGoal;
  float lastSlider = 0.0f, lastUnlock = 0.0f;
  for (size_t i = 0; i < 200; ++i) {
    const MissionData& m = missions[i];
    EXPECT_NE(m.missionType, MissionType::Endless) << i;
    EXPECT_GT(m.goal, 0) << i;
    EXPECT_GT(m.experience, 0.0f) << i;
    EXPECT_GE(m.goal, lastGoal[m.missionType]) << "story " << i << ": goal drops";
    EXPECT_GE(m.difficultySlider, lastSlider) << "story " << i;
    EXPECT_GE(m.unlockTimeMinutes, lastUnlock) << "story " << i;
    EXPECT_LE(m.difficultySlider, 1.0f);
    lastGoal[m.missionType] = m.goal;
    lastSlider = m.difficultySlider;
    lastUnlock = m.unlockTimeMinutes;
  }
  EXPECT_GE(missions[199].difficultySlider, 0.6f) << "the late story should mostly draw medium sections";
  for (const auto& m : missions) {
    if (m.missionType == MissionType::Infiltration) continue;
    // A cadence of at least one regular section between special ones, drawn from a real range.
    EXPECT_GE(m.goalRandomMin, 1);
    EXPECT_GT(m.goalRandomMax, m.goalRandomMin);
  }
}

TEST(Catalogue, NoEnemyKindComesBeforeThePlayerHasBeenShownHowToBeatIt) {
  // The first story record that draws each enemy kind. The oni falls to a shuriken, which the
  // tutorial teaches; the tengu, also a shuriken's, flies in with the first Assassination; the
  // straw dummy shrugs shurikens off and hurts a ninja landing on it, so it waits until the
  // player has slid through the tutorial's and played two missions.
  const std::map<std::string, size_t> firstRecord = {{"GoombaEnemy", 0}, {"FlyingEnemy", 2}, {"TestEnemy", 2}};
  const auto& sections = contenttest::SectionSources::Get().sections();
  const auto& missions = Story().missions;
  std::map<std::string, size_t> firstSeen;
  for (size_t i = 0; i < 40 && i < missions.size(); ++i)
    for (const Draw& d : DrawnGroups(missions[i]))
      for (const std::string& name : d.group->levelList) {
        auto s = sections.find(name);
        ASSERT_NE(s, sections.end()) << "story " << i << ": " << d.what << " names " << name;
        for (const auto& [kind, first] : firstRecord) {
          if (s->second.Count(kind) == 0) continue;
          EXPECT_GE(i, first) << "story " << i << " draws " << name << " (" << d.what << "), which holds a " << kind;
          firstSeen.try_emplace(kind, i);
        }
      }
  // And each kind is met early, where the table says, not pushed out of the early story.
  for (const auto& [kind, first] : firstRecord) {
    ASSERT_TRUE(firstSeen.count(kind)) << kind << " never appears in the first 40 missions";
    EXPECT_EQ(firstSeen[kind], first) << kind;
  }
}

TEST(Catalogue, EveryStoryRecordFollowsTheRulesOfTheMissionsReadme) {
  // assets/Missions/README.md gives the rule of each field ("The curve"); the catalogue is made
  // by those rules, and a record edited by hand away from them, or a rule changed in the README
  // and not in the data, shows here by record and field. Rounded fields may sit half a unit
  // (a slider 0.01) from the exact value.
  using T = MissionType;
  const T types[] = {T::Espionage, T::Infiltration, T::Assassination, T::Sabotage, T::Wandering};
  const std::map<T, std::pair<double, double>> goals = {{T::Espionage, {3, 10}},
                                                        {T::Sabotage, {2, 6}},
                                                        {T::Assassination, {4, 15}},
                                                        {T::Wandering, {2, 6}},
                                                        {T::Infiltration, {100, 400}}};
  auto group = [](const std::string& name) { return LevelGroup::Load("Missions/LevelGroups/" + name).levelList; };
  const auto& missions = Story().missions;
  ASSERT_EQ(missions.size(), 250u);
  for (size_t i = 0; i < missions.size(); ++i) {
    SCOPED_TRACE("story record " + std::to_string(i));
    const MissionData& m = missions[i];
    const bool repeating = i >= 200;
    const double t = std::min<double>(static_cast<double>(i), 199.0) / 199.0;
    EXPECT_EQ(m.missionType, types[(i + i / 5) % 5]);
    const MissionDifficulty difficulty = i < 12    ? MissionDifficulty::VeryEasy
                                         : i < 60  ? MissionDifficulty::Easy
                                         : i < 140 ? MissionDifficulty::Medium
                                                   : MissionDifficulty::Hard;
    EXPECT_EQ(m.missionDifficulty, difficulty);
    double slider = difficulty == MissionDifficulty::VeryEasy ? 0.0 : std::min(0.85, 0.1 + 0.75 * std::pow(t, 0.9));
    if (i >= 12 && i < 24) slider *= (static_cast<double>(i) - 12.0) / 12.0;
    EXPECT_NEAR(m.difficultySlider, slider, 0.0101) << "difficultySlider";
    const auto [lo, hi] = goals.at(m.missionType);
    const double goal =
        repeating ? hi * (0.85 + 0.15 * static_cast<double>((7 * i) % 5) / 4.0) : lo + (hi - lo) * std::pow(t, 1.3);
    EXPECT_NEAR(m.goal, goal, 0.5) << "goal";
    const bool infiltration = m.missionType == T::Infiltration;
    const int step = static_cast<int>(std::lround(t));
    EXPECT_EQ(m.goalRandomMin, infiltration ? 0 : 2 + step) << "goalRandomMin";
    EXPECT_EQ(m.goalRandomMax, infiltration ? 0 : 4 + 2 * step) << "goalRandomMax";
    const bool harder = m.missionType == T::Sabotage || m.missionType == T::Wandering;
    EXPECT_NEAR(m.experience, 10.0 + 50.0 * t + (harder ? 5.0 : 0.0), 0.5) << "experience";
    EXPECT_NEAR(m.unlockTimeMinutes, i < 3 ? 0.0 : 1.0 + 179.0 * std::pow(t, 1.6), 0.5) << "unlockTimeMinutes";
    // The pools: the first two records draw only from the first steps (no straw dummy).
    const std::string type(MissionTypeName(m.missionType));
    const std::string special = infiltration ? "" : type;
    EXPECT_EQ(m.levelGroupVeryEasy.levelList, group(i < 2 ? "FirstSteps" : "VeryEasy"));
    EXPECT_EQ(m.levelGroupMissionVeryEasy.levelList, group(i == 1 ? "FirstSteps" : special + "VeryEasy"));
    EXPECT_EQ(m.levelGroupEasy.levelList, group("Easy"));
    EXPECT_EQ(m.levelGroupMissionEasy.levelList, group(special + "Easy"));
    EXPECT_EQ(m.levelGroupMedium.levelList, group("Medium"));
    EXPECT_EQ(m.levelGroupMissionMedium.levelList, group(special + "Medium"));
    EXPECT_EQ(m.levelGroupEndSequence.levelList, group("EndSequence"));
  }
}
