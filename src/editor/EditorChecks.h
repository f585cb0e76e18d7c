// The checker's verdict on the section being edited, item by item: what the section exporter
// refuses, what `tobikage-sections check` refuses in the exported document, and the rules of
// every pool the section's flags claim.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/SectionModel.h"
#include "level/SectionRules.h"

struct RecycleList;

struct EditorFault {
  /// The item at fault (its handle), 0 for the section as a whole.
  int uid = 0;
  /// Where along the section, for faults of no one item (a gap).
  std::optional<float> x;
  std::string message;
};

class EditorChecks {
 public:
  /// The rules a section's flags call for: the pools of each claimed difficulty and mission
  /// type, the end sequence; a test section gets only the checker's own rules. Tutorial and win
  /// sections are known by name, as the game knows them.
  static SectionPoolClaim ClaimOf(const LevelSection& flags, std::string_view name);
  /// Every fault of the section, in item order after the section's own.
  static std::vector<EditorFault> Run(const SectionModel& model, std::string_view name, const RecycleList& recycle);
  /// The flags that match the level groups naming the section (for a source saved without
  /// flags): each group's difficulty and mission type, and the end sequence.
  static LevelSection FlagsFromGroups(std::string_view name);
};
