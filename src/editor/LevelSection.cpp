/*
 * Holds one table that pairs each flag's key with its member pointer, and lets reading, writing
 * and the test for a set flag walk it. Those three therefore agree on names and order, while the
 * mission type and difficulty tests name their members directly.
 */
#include "editor/LevelSection.h"

#include <string>

// A new flag needs a row here and a larger array size in the header; without the row it would not
// be saved, read or counted by any().
const std::array<LevelSection::Flag, 11>& LevelSection::Flags() {
  static const std::array<Flag, 11> flags = {{
      {"test", &LevelSection::test},
      {"veryEasy", &LevelSection::veryEasy},
      {"easy", &LevelSection::easy},
      {"medium", &LevelSection::medium},
      {"hard", &LevelSection::hard},
      {"Espionage", &LevelSection::Espionage},
      {"Sabotage", &LevelSection::Sabotage},
      {"Infiltration", &LevelSection::Infiltration},
      {"Assassination", &LevelSection::Assassination},
      {"Wandering", &LevelSection::Wandering},
      {"IsEndSection", &LevelSection::IsEndSection},
  }};
  return flags;
}

bool LevelSection::any() const {
  for (const Flag& f : Flags())
    if (this->*f.field) return true;
  return false;
}

bool LevelSection::anyMissionType() const {
  return Espionage || Sabotage || Infiltration || Assassination || Wandering;
}

bool LevelSection::anyDifficulty() const { return veryEasy || easy || medium || hard; }

nlohmann::ordered_json LevelSection::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const Flag& f : Flags()) j[std::string(f.key)] = this->*f.field;
  return j;
}

LevelSection LevelSection::FromJson(const nlohmann::ordered_json& value, std::string* error) {
  LevelSection s;
  if (!value.is_object()) {
    // Null means the source has no flags, which is no error; a number or a list is. Both return
    // with every flag false.
    if (error && !value.is_null()) *error = "levelSection: expected an object of flags";
    return s;
  }
  for (const Flag& f : Flags()) {
    auto it = value.find(std::string(f.key));
    if (it == value.end()) continue;
    // Only the first wrong flag is reported, and only if the caller passes an empty string.
    // Reading goes on, so the valid flags after it still count.
    if (it->is_boolean())
      s.*f.field = it->get<bool>();
    else if (error && error->empty())
      *error = "levelSection." + std::string(f.key) + ": expected true or false";
  }
  return s;
}
