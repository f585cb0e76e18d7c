// Every section of every pool of the story missions, crossed by the bot at the difficulty of a
// mission that draws it: the test names each section the bot dies in.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/Game.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "level/PhysicsLayers.h"
#include "level/SectionResource.h"
#include "level/SectionRules.h"
#include "player/Ninja.h"
#include "support/TempDir.h"
#include "ui/GamePanel.h"

namespace {

struct Outcome {
  bool crossed = false;
  std::string what;
};

struct Placement {
  float start = -1.0f, end = -1.0f;
};
/// A verdict ("" for none found), or nothing yet: play on.
using Answer = std::optional<std::string>;

// Plays mission `mission` (the bot playing when `bot`) with every goal out of reach, so that the
// run lasts. Once the run streams (the previous game's end flags are cleared when it starts),
// `section` is placed next in line and `placed` called; then `watch` after every frame. The first
// verdict either gives is returned, `outOfTime` when the frames run out first.
std::string PlaySection(const std::string& section, int mission, bool bot,
                        const std::function<Answer(Ninja&, const Placement&)>& placed,
                        const std::function<Answer(Game&, Ninja&, const Placement&)>& watch,
                        const std::string& outOfTime) {
  testsupport::TempDir dir;
  AppOptions o;
  o.headless = true;
  o.bot = bot;
  o.dataDir = (dir.path() / "data").string();
  o.mission = mission;
  o.frames = 6000;
  Game game(o);
  if (!game.Init()) return "the game did not start";
  // The run starts with the first frame, from this catalogue.
  if (!GameManager::instance) return "no game manager";
  for (MissionData& m : GameManager::instance->missionList.missions) m.goal *= 1000;
  SectionResource resource{section, LevelManager::LoadSectionResource(section)};
  if (resource.bytes.empty()) return "missing";
  Placement at;
  while (!game.finished()) {
    game.Step();
    Ninja* ninja = Ninja::_instance;
    if (!ninja || !LevelManager::instance) continue;
    if (at.start < 0.0f && ninja->isUpdating() && !LevelManager::MissionEnded() &&
        !LevelManager::PlacedSections().empty()) {
      at.start = LevelManager::NextGroundX();
      LevelManager::AddNewSection(&resource);
      at.end = LevelManager::NextGroundX();
      if (Answer a = placed(*ninja, at)) return *a;
    }
    if (at.start < 0.0f) continue;
    if (Answer a = watch(game, *ninja, at)) return *a;
  }
  return outOfTime;
}

// Plays mission `mission` with the bot and follows the ninja until it is past the section's end
// or dies.
Outcome Cross(const std::string& section, int mission) {
  const std::string what = PlaySection(
      section, mission, true,
      [](Ninja&, const Placement& at) -> Answer {
        if (at.end <= at.start) return "was not placed";
        return std::nullopt;
      },
      [](Game&, Ninja& ninja, const Placement& at) -> Answer {
        const float x = Ninja::NinjaPosition().x;
        const bool dead = ninja.runLost() || (GameManager::instance && GameManager::instance->gamePanel &&
                                              GameManager::instance->gamePanel->continueShowing());
        if (x > at.end + 0.5f) return "";
        if (LevelManager::MissionEnded() && !dead) return x >= at.start ? "" : "the run was over before it";
        if (dead) {
          if (x < at.start) return "the bot died before reaching it, at x " + std::to_string(x);
          return "the bot died " + std::to_string(x - at.start) + " units into it";
        }
        return std::nullopt;
      },
      "the bot did not get across in time");
  return {what.empty(), what};
}

// Plays mission `mission` with no input and follows the running ninja over the section. A
// ninja that stands still there must stand against something taller than a lip (a step, a
// wall, a crate, a barrel, a pot): returns what stopped it otherwise, empty when it crossed,
// died (the bot's crossing covers the dangers) or stood before an obstacle.
std::string RunOver(const std::string& section, int mission) {
  int still = 0;
  return PlaySection(
      section, mission, false,
      [](Ninja& ninja, const Placement& at) -> Answer {
        // Over the sections drawn before it, where the ninja with no input would not get far:
        // it drops in where the section opens, as from a continue.
        ninja.ResetNinjaFromContinue({at.start + 1.0f, 0.0f});
        return std::nullopt;
      },
      [&still](Game& game, Ninja& ninja, const Placement& at) -> Answer {
        const engine::Vec2 feet = Ninja::NinjaPosition();
        if (feet.x > at.end + 0.5f || LevelManager::MissionEnded() || ninja.runLost() ||
            (GameManager::instance->gamePanel && GameManager::instance->gamePanel->continueShowing()))
          return "";
        still = ninja.state() == NinjaState::Idle && ninja.grounded() ? still + 1 : 0;
        if (still < 30 || feet.x < at.start) return std::nullopt;
        // Stopped for half a second on this section: what stands just ahead of its feet?
        engine::Physics2D* physics = engine::Physics2D::Of(game.world());
        if (!physics) return "no physics";
        // The highest solid top in a box (the ninja's solid layers: ground, ground at any speed,
        // obstacles).
        auto highestTop = [&](engine::Vec2 centre, engine::Vec2 size) {
          std::array<engine::Collider2D*, 16> found{};
          const int n = physics->OverlapBox(centre, size, 0.0f, found,
                                            PhysicsLayer::Bit(PhysicsLayer::Ground) |
                                                PhysicsLayer::Bit(PhysicsLayer::GroundAnyVelocity) |
                                                PhysicsLayer::Bit(PhysicsLayer::Obstacle),
                                            false);
          std::optional<float> top;
          for (int i = 0; i < n; ++i) {
            const engine::Rect b = found[static_cast<size_t>(i)]->bounds();
            top = std::max(top.value_or(b.y + b.h), b.y + b.h);
          }
          return top;
        };
        const float floor = highestTop({feet.x, feet.y - 0.03f}, {0.1f, 0.04f}).value_or(feet.y);
        const float ahead = highestTop({feet.x + 0.12f, feet.y + 0.4f}, {0.12f, 0.78f}).value_or(floor);
        if (ahead - floor > SectionRules::kLipHeight) return "";
        return "the running ninja stops dead " + std::to_string(feet.x - at.start) + " units into it, before " +
               (ahead > floor + 1e-3f ? "a lip " + std::to_string(ahead - floor) + " high"
                                      : std::string("level ground"));
      },
      "");
}

/// For each section a story mission that draws it, read from the catalogue of a running game:
/// the first whose difficulty is that of the section's pool, else the first that draws it.
std::map<std::string, int> SectionMissions() {
  std::map<std::string, int> firstMission, sameDifficulty;
  {
    testsupport::TempDir dir;
    AppOptions o;
    o.headless = true;
    o.dataDir = (dir.path() / "data").string();
    o.frames = 1;
    Game game(o);
    if (!game.Init()) return {};
    game.Step();
    if (!GameManager::instance) return {};
    const auto& missions = GameManager::instance->missionList.missions;
    for (size_t i = 0; i < missions.size(); ++i) {
      const MissionData& m = missions[i];
      const std::pair<const LevelGroup*, MissionDifficulty> pools[] = {
          {&m.levelGroupVeryEasy, MissionDifficulty::VeryEasy},
          {&m.levelGroupEasy, MissionDifficulty::Easy},
          {&m.levelGroupMedium, MissionDifficulty::Medium},
          {&m.levelGroupMissionVeryEasy, MissionDifficulty::VeryEasy},
          {&m.levelGroupMissionEasy, MissionDifficulty::Easy},
          {&m.levelGroupMissionMedium, MissionDifficulty::Medium}};
      for (const auto& [group, difficulty] : pools)
        for (const std::string& s : group->levelList) {
          firstMission.emplace(s, static_cast<int>(i));
          if (difficulty == m.missionDifficulty) sameDifficulty.emplace(s, static_cast<int>(i));
        }
    }
  }
  for (auto& [section, mission] : firstMission)
    if (auto it = sameDifficulty.find(section); it != sameDifficulty.end()) mission = it->second;
  return firstMission;
}

TEST(SectionValidation, TheBotCrossesEverySectionOfEveryPool) {
  const std::map<std::string, int> missions = SectionMissions();
  ASSERT_FALSE(missions.empty());
  std::string failures;
  for (auto [section, mission] : missions) {
    const Outcome o = Cross(section, mission);
    if (!o.crossed) failures += "\n  " + section + " (mission " + std::to_string(mission) + "): " + o.what;
  }
  EXPECT_TRUE(failures.empty()) << "sections the bot does not cross:" << failures;
}

TEST(SectionValidation, NoSectionStopsARunningNinjaOnLevelGroundOrAtALip) {
  const std::map<std::string, int> missions = SectionMissions();
  ASSERT_FALSE(missions.empty());
  std::string failures;
  for (auto [section, mission] : missions)
    if (const std::string what = RunOver(section, mission); !what.empty())
      failures += "\n  " + section + " (mission " + std::to_string(mission) + "): " + what;
  EXPECT_TRUE(failures.empty()) << "sections where a ninja running with no input stops for nothing:" << failures;
}

}  // namespace
