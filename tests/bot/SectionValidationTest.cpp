// Every section of every pool of the story missions, crossed by the bot at the difficulty of a
// mission that draws it: the test names each section the bot dies in.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/Game.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "level/SectionResource.h"
#include "player/Ninja.h"
#include "support/TempDir.h"
#include "ui/GamePanel.h"

namespace {

struct Outcome {
  bool crossed = false;
  std::string what;
};

// Plays mission `mission` with the bot, places `section` next in line once the run streams, and
// follows the ninja until it is past the section's end or dies.
Outcome Cross(const std::string& section, int mission) {
  testsupport::TempDir dir;
  AppOptions o;
  o.headless = true;
  o.bot = true;
  o.dataDir = (dir.path() / "data").string();
  o.mission = mission;
  o.frames = 6000;
  Game game(o);
  if (!game.Init()) return {false, "the game did not start"};
  // A goal out of reach, so that the run lasts until the ninja is across (the run starts with
  // the first frame, from this catalogue).
  if (!GameManager::instance) return {false, "no game manager"};
  auto& missions = GameManager::instance->missionList.missions;
  for (MissionData& m : missions) m.goal *= 1000;
  SectionResource resource{section, LevelManager::LoadSectionResource(section)};
  if (resource.bytes.empty()) return {false, "missing"};
  float start = -1.0f, end = -1.0f;
  while (!game.finished()) {
    game.Step();
    Ninja* ninja = Ninja::_instance;
    if (!ninja || !LevelManager::instance) continue;
    // Once this run streams (the previous game's end flags are cleared when it starts).
    if (start < 0.0f && ninja->isUpdating() && !LevelManager::MissionEnded() && !LevelManager::PlacedSections().empty()) {
      start = LevelManager::NextGroundX();
      LevelManager::AddNewSection(&resource);
      end = LevelManager::NextGroundX();
      if (end <= start) return {false, "was not placed"};
    }
    if (start < 0.0f) continue;
    const float x = Ninja::NinjaPosition().x;
    const bool dead = ninja->runLost() || (GameManager::instance && GameManager::instance->gamePanel &&
                                           GameManager::instance->gamePanel->continueShowing());
    if (x > end + 0.5f) return {true, ""};
    if (LevelManager::MissionEnded() && !dead)
      return x >= start ? Outcome{true, ""} : Outcome{false, "the run was over before it"};
    if (dead) {
      if (x < start) return {false, "the bot died before reaching it, at x " + std::to_string(x)};
      return {false, "the bot died " + std::to_string(x - start) + " units into it"};
    }
  }
  return {false, "the bot did not get across in time"};
}

TEST(SectionValidation, TheBotCrossesEverySectionOfEveryPool) {
  // For each section a story mission that draws it, read from the catalogue of a running game:
  // the first whose difficulty is that of the section's pool, else the first that draws it.
  std::map<std::string, int> firstMission, sameDifficulty;
  {
    testsupport::TempDir dir;
    AppOptions o;
    o.headless = true;
    o.dataDir = (dir.path() / "data").string();
    o.frames = 1;
    Game game(o);
    ASSERT_TRUE(game.Init());
    game.Step();
    ASSERT_NE(GameManager::instance, nullptr);
    const auto& missions = GameManager::instance->missionList.missions;
    for (size_t i = 0; i < missions.size(); ++i) {
      const MissionData& m = missions[i];
      const std::pair<const LevelGroup*, MissionDifficulty> pools[] = {
          {&m.levelGroupVeryEasy, MissionDifficulty::VeryEasy},     {&m.levelGroupEasy, MissionDifficulty::Easy},
          {&m.levelGroupMedium, MissionDifficulty::Medium},         {&m.levelGroupMissionVeryEasy, MissionDifficulty::VeryEasy},
          {&m.levelGroupMissionEasy, MissionDifficulty::Easy},      {&m.levelGroupMissionMedium, MissionDifficulty::Medium}};
      for (const auto& [group, difficulty] : pools)
        for (const std::string& s : group->levelList) {
          firstMission.emplace(s, static_cast<int>(i));
          if (difficulty == m.missionDifficulty) sameDifficulty.emplace(s, static_cast<int>(i));
        }
    }
  }
  ASSERT_FALSE(firstMission.empty());
  std::string failures;
  for (auto [section, mission] : firstMission) {
    if (auto it = sameDifficulty.find(section); it != sameDifficulty.end()) mission = it->second;
    const Outcome o = Cross(section, mission);
    if (!o.crossed) failures += "\n  " + section + " (mission " + std::to_string(mission) + "): " + o.what;
  }
  EXPECT_TRUE(failures.empty()) << "sections the bot does not cross:" << failures;
}

}  // namespace
