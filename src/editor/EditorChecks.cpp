/*
 * Gathers everything wrong with the edited section into one list of faults tied to item handles.
 * Run exports the model, checks the exported bytes against the templates, then applies the layout
 * rules of the pools that ClaimOf derives from the flags and the name. FlagsFromGroups works the
 * other way, deriving flags from the level groups that list a section.
 */
#include "editor/EditorChecks.h"

#include <filesystem>

#include "BuildPaths.h"
#include "editor/SectionFiles.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "level/RecycleList.h"
#include "level/SectionExporter.h"
#include "level/SectionTemplateCheck.h"
#include "progress/LevelGroup.h"

namespace {
// substr cuts the count to what is there, so a text shorter than the head compares unequal instead
// of failing.
bool StartsWith(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }
bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
}  // namespace

SectionPoolClaim EditorChecks::ClaimOf(const LevelSection& f, std::string_view name) {
  SectionPoolClaim c;
  // The name is looked at before the flags, so flags set on a tutorial or win section add nothing
  // to its claim.
  if (StartsWith(name, "Tutorial")) {
    c.tutorial = true;
    return c;
  }
  if (name == "WinSection") {
    c.winSection = true;
    return c;
  }
  // A test section leaves with an empty claim, whatever difficulty or mission flags it also
  // carries.
  if (f.test) return c;
  c.streamed = f.anyDifficulty() || f.anyMissionType() || f.IsEndSection || name == "StartSection";
  // The strictest difficulty claimed sets the widest gap.
  c.widestGap = f.veryEasy ? SectionPoolClaim::WidestGap("VeryEasy")
                : f.easy   ? SectionPoolClaim::WidestGap("Easy")
                : f.medium ? SectionPoolClaim::WidestGap("Medium")
                           : 0.0f;
  const std::pair<bool, MissionType> types[] = {{f.Espionage, MissionType::Espionage},
                                                {f.Sabotage, MissionType::Sabotage},
                                                {f.Assassination, MissionType::Assassination},
                                                {f.Wandering, MissionType::Wandering}};
  for (const auto& [on, t] : types)
    if (on) c.missionTypes.push_back(t);
  // Infiltration levels draw from the regular pools: no mission targets there either.
  c.regular = c.missionTypes.empty() && c.streamed;
  return c;
}

std::vector<EditorFault> EditorChecks::Run(const SectionModel& model, std::string_view name,
                                           const RecycleList& recycle) {
  std::vector<EditorFault> out;
  // The checks below report an item by its index in the model. An index outside the list, such as
  // -1, becomes 0, the section as a whole.
  auto uidOf = [&](int index) {
    return index >= 0 && index < static_cast<int>(model.items.size()) ? model.items[static_cast<size_t>(index)].uid : 0;
  };
  // The exporter and the checker log what they refuse, as they do in the build; the editor
  // shows it on the item instead.
  const nlohmann::json source = nlohmann::json::parse(model.ToText(), nullptr, false);
  SectionExporter::Fault refused;
  std::optional<std::vector<std::uint8_t>> bytes = SectionExporter::Export(source, name, &refused);
  // The template check needs exported bytes, so a refused export yields its one fault instead. The
  // layout rules further down read the model itself and run in both cases.
  if (!bytes) {
    out.push_back(
        {uidOf(refused.item), {}, refused.key.empty() ? refused.message : refused.key + ": " + refused.message});
  } else {
    for (const SectionTemplateCheck::Fault& f : SectionTemplateCheck::Check(*bytes, name, recycle))
      out.push_back({uidOf(f.item), {}, f.message});
  }
  // Copied in model order without skipping any, since uidOf reads the index in a layout fault as
  // an index into model.items.
  std::vector<SectionLayout::Item> items;
  for (const EditorItem& i : model.items) items.push_back({i.prefab, static_cast<float>(i.x), static_cast<float>(i.y)});
  const SectionLayout layout(static_cast<float>(model.width), std::move(items));
  for (const SectionFault& f : SectionRules::Check(layout, ClaimOf(model.flags, name)))
    out.push_back({uidOf(f.item), f.x, f.message});
  return out;
}

LevelSection EditorChecks::FlagsFromGroups(std::string_view name) {
  LevelSection f;
  const std::filesystem::path dir = std::filesystem::path(TOBIKAGE_ASSET_DIR) / "Missions" / "LevelGroups";
  std::error_code ec;
  // The error_code forms keep a missing folder from throwing: the loop ends and the flags found so
  // far are returned.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string group = it->path().stem().string();
    const nlohmann::json* g = engine::Resources::TryLoadJson("Missions/LevelGroups/" + group);
    if (!g) continue;
    const LevelGroup list = LevelGroup::FromJson(*g, group, "levelList");
    // The whole name must match. A section listed in several groups collects the flags of each.
    if (std::find(list.levelList.begin(), list.levelList.end(), name) == list.levelList.end()) continue;
    if (StartsWith(group, "Test")) f.test = true;
    // VeryEasy must be tested first: a group name with that ending also ends in "Easy" and would
    // set the wrong flag.
    if (EndsWith(group, "VeryEasy"))
      f.veryEasy = true;
    else if (EndsWith(group, "Easy"))
      f.easy = true;
    else if (EndsWith(group, "Medium"))
      f.medium = true;
    if (group == "EndSequence") f.IsEndSection = true;
    if (StartsWith(group, "Espionage")) f.Espionage = true;
    if (StartsWith(group, "Sabotage")) f.Sabotage = true;
    if (StartsWith(group, "Assassination")) f.Assassination = true;
    if (StartsWith(group, "Wandering")) f.Wandering = true;
  }
  return f;
}
