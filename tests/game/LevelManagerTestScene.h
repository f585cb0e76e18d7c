// A headless run scene for LevelManager tests: the level test scene plus a LevelManager, a
// stand-in body for the ninja, test sections in every pool, and a games service that records.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/LevelManager.h"
#include "level/LevelTestScene.h"
#include "level/PhysicsLayers.h"
#include "services/GamesService.h"

namespace leveltest {

class RecordingGamesService : public GamesService {
 public:
  std::vector<std::string> events;
  bool IsSignedIn() const override { return true; }
  void SubmitEvent(std::string_view id, std::uint32_t count) override {
    events.push_back(std::string(id) + "=" + std::to_string(count));
  }
  void UnlockAchievement(std::string_view) override {}
  void ReportScore(std::string_view, int) override {}
  int Count(std::string_view prefix) const {
    int n = 0;
    for (const auto& e : events) n += e.rfind(prefix, 0) == 0;
    return n;
  }
};

class RunScene {
 public:
  RunScene() {
    GamesService::SetCurrent(&games);
    // Every pool has its own sections, so the drawn names tell the pools apart.
    const std::map<std::string, float> widths = {
        {"StartSection", 16}, {"WinSection", 12}, {"End1", 8}, {"E1", 8},  {"E2", 12},
        {"M1", 10},           {"V1", 4},          {"SE1", 8},  {"SM1", 6}, {"SV1", 4},
    };
    for (const auto& [name, width] : widths) {
      nlohmann::json extra = nlohmann::json::array({{{"prefab", "ContinueSpawn"}, {"x", 1.0}, {"y", 1.0}}});
      scene.Section(name, LevelScene::PlainSection(width, extra));
    }
    engine::GameObject* go = scene.world().CreateGameObject("LevelManager");
    lm = go->AddComponent<LevelManager>();
    lm->m_cleanUpMask = (1u << kGroundLayer) | (1u << kSpawnLayer) | (1u << kEnemyLayer) | (1u << kItemLayer);
    lm->m_enemyMask = 1u << kEnemyLayer;
    ninja = scene.world().CreateGameObject("NinjaBody");
    ninja->SetLayer(PhysicsLayer::NinjaBody);
    lm->ninjaObject = ninja->id();
  }
  ~RunScene() { GamesService::SetCurrent(nullptr); }

  static LevelGroup Group(std::vector<std::string> names) { return LevelGroup{std::move(names)}; }

  static MissionData Mission(MissionType type, MissionDifficulty difficulty = MissionDifficulty::Easy,
                             float slider = 0.5f, int goal = 3, int goalMin = 3, int goalMax = 5) {
    MissionData m;
    m.titleKey = "TEST";
    m.missionType = type;
    m.missionDifficulty = difficulty;
    m.difficultySlider = slider;
    m.levelGroupVeryEasy = Group({"V1"});
    m.levelGroupEasy = Group({"E1", "E2"});
    m.levelGroupMedium = Group({"M1"});
    m.levelGroupMissionVeryEasy = Group({"SV1"});
    m.levelGroupMissionEasy = Group({"SE1"});
    m.levelGroupMissionMedium = Group({"SM1"});
    m.levelGroupEndSequence = Group({"End1"});
    m.goal = goal;
    m.goalRandomMin = goalMin;
    m.goalRandomMax = goalMax;
    return m;
  }

  /// Meets the spawn marker of the oldest placed section, as the ground collector would.
  void MeetNextSpawnMarker() {
    engine::GameObject* marker = scene.pool().Spawn("SpawnGround", {0, 0});
    LevelManager::SpawnNextSection(*marker);
  }

  /// The section names placed after the start section.
  static std::vector<std::string> Drawn() {
    const auto& all = LevelManager::PlacedSections();
    return {all.begin() + (all.empty() ? 0 : 1), all.end()};
  }

  LevelScene scene;
  RecordingGamesService games;
  LevelManager* lm = nullptr;
  engine::GameObject* ninja = nullptr;
};

}  // namespace leveltest
