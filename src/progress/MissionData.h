// One mission record of a catalogue: its kind, difficulty, goal, cadence and section pools.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "progress/LevelGroup.h"
#include "progress/MissionDifficulty.h"
#include "progress/MissionType.h"

/// A value record, copied whenever it is passed. Fields are in catalogue order.
struct MissionData {
  std::string titleKey;
  MissionType missionType = MissionType::Espionage;
  /// Experience paid when won; added as an integer, the fraction dropped.
  float experience = 0.0f;
  MissionDifficulty missionDifficulty = MissionDifficulty::Easy;
  /// 0..1: the chance that a drawn section comes from the medium pool instead of the easy one.
  float difficultySlider = 0.0f;
  LevelGroup levelGroupVeryEasy;
  LevelGroup levelGroupEasy;
  LevelGroup levelGroupMedium;
  LevelGroup levelGroupMissionVeryEasy;
  LevelGroup levelGroupMissionEasy;
  LevelGroup levelGroupMissionMedium;
  /// Candidates for the first section of an Infiltration end sequence.
  LevelGroup levelGroupEndSequence;
  /// The target; scrolls, bridges, kills or shrines, or the level length in world units.
  int goal = 0;
  /// Special sections come every [goalRandomMin, goalRandomMax) sections.
  int goalRandomMin = 0;
  int goalRandomMax = 0;
  float unlockTimeMinutes = 0.0f;

  /// Reads a record; missing keys keep the defaults above, wrong ones are reported against
  /// `file` and `path` ("missions[3]").
  static MissionData FromJson(const nlohmann::json& value, std::string_view file, const std::string& path);
};
