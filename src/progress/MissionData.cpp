/*
 * Turns one catalogue object into a MissionData value, starting from the defaults and overwriting
 * the fields that the JSON supplies. Both enum fields are range-checked after reading, and the
 * section pools go through ReadGroup to LevelGroup, so a pool may be an asset name or an inline
 * object. Problems are reported without stopping the load, and the caller still gets a record.
 */
#include "progress/MissionData.h"

#include "engine/assets/Fields.h"

namespace {
// Leaves `out` untouched when the key is absent. The key path is passed on so that errors inside
// the group are reported against this record.
void ReadGroup(const engine::Fields& f, const nlohmann::json& value, std::string_view key, LevelGroup& out) {
  if (!f.Has(key)) return;
  auto it = value.find(key);
  out = LevelGroup::FromJson(*it, f.file(), f.KeyPath(key));
}
}  // namespace

MissionData MissionData::FromJson(const nlohmann::json& value, std::string_view file, const std::string& path) {
  MissionData m;
  engine::Fields f(value, file, path);
  // A value that is not an object still yields a record of defaults, which lets the caller keep
  // one record per entry.
  if (!value.is_object()) {
    f.Error("", "a mission record must be an object");
    return m;
  }
  f.Get("titleKey", m.titleKey);
  f.GetEnum("missionType", m.missionType,
            {{"Espionage", MissionType::Espionage},
             {"Sabotage", MissionType::Sabotage},
             {"Infiltration", MissionType::Infiltration},
             {"Assassination", MissionType::Assassination},
             {"Wandering", MissionType::Wandering},
             {"Endless", MissionType::Endless}});
  // Holds the stored number within the enumerators, 0 to 5; a 6, for instance, becomes Espionage.
  if (static_cast<int>(m.missionType) < 0 || static_cast<int>(m.missionType) > 5) {
    f.Error("missionType", "is not a mission type; Espionage is used");
    m.missionType = MissionType::Espionage;
  }
  f.Get("experience", m.experience);
  f.GetEnum("missionDifficulty", m.missionDifficulty,
            {{"Easy", MissionDifficulty::Easy},
             {"Medium", MissionDifficulty::Medium},
             {"Hard", MissionDifficulty::Hard},
             {"VeryEasy", MissionDifficulty::VeryEasy}});
  if (static_cast<int>(m.missionDifficulty) < 0 || static_cast<int>(m.missionDifficulty) > 3) {
    f.Error("missionDifficulty", "is not a difficulty; Easy is used");
    m.missionDifficulty = MissionDifficulty::Easy;
  }
  f.Get("difficultySlider", m.difficultySlider);
  ReadGroup(f, value, "levelGroupVeryEasy", m.levelGroupVeryEasy);
  ReadGroup(f, value, "levelGroupEasy", m.levelGroupEasy);
  ReadGroup(f, value, "levelGroupMedium", m.levelGroupMedium);
  ReadGroup(f, value, "levelGroupMissionVeryEasy", m.levelGroupMissionVeryEasy);
  ReadGroup(f, value, "levelGroupMissionEasy", m.levelGroupMissionEasy);
  ReadGroup(f, value, "levelGroupMissionMedium", m.levelGroupMissionMedium);
  ReadGroup(f, value, "levelGroupEndSequence", m.levelGroupEndSequence);
  f.Get("goal", m.goal);
  f.Get("goalRandomMin", m.goalRandomMin);
  f.Get("goalRandomMax", m.goalRandomMax);
  f.Get("unlockTimeMinutes", m.unlockTimeMinutes);
  f.ReportUnknownKeys("a mission record");
  return m;
}
