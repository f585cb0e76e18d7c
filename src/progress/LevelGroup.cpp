/*
 * Builds a list of section names from JSON, given either inline or as the name of a data asset.
 * FromJson hands a name to Load, which reads the asset and passes its object back to FromJson, so
 * both forms end in the same parsing.
 */
#include "progress/LevelGroup.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

LevelGroup LevelGroup::FromJson(const nlohmann::json& value, std::string_view file, std::string_view key) {
  LevelGroup group;
  if (value.is_string()) return Load(value.get<std::string>());
  if (!value.is_object()) {
    engine::Log::DataError(file, key, "a level group is an asset name or an object with \"levelList\"");
    return group;
  }
  engine::Fields f(value, file, std::string(key));
  auto list = value.find("levelList");
  // Has is tested first because find gives end() for a missing key, which must not be
  // dereferenced.
  if (!f.Has("levelList") || !list->is_array()) {
    f.Error("levelList", "missing or not a list of section names");
    return group;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& name = (*list)[i];
    if (name.is_string() && !name.get_ref<const std::string&>().empty())
      group.levelList.push_back(name.get<std::string>());
    else
      f.Error("levelList[" + std::to_string(i) + "]", "expected a section name; entry skipped");
  }
  f.ReportUnknownKeys("a level group");
  return group;
}

LevelGroup LevelGroup::Load(std::string_view path) {
  const nlohmann::json* j = engine::Resources::LoadJson(path);
  if (!j) return {};
  std::string file = engine::Resources::Resolve(path).string();
  // Only an object goes on to FromJson; a string would make it call Load again, without end if the
  // asset named itself.
  if (!j->is_object()) {
    engine::Log::DataError(file, "levelList", "a level group must be an object");
    return {};
  }
  return FromJson(*j, file, "");
}
