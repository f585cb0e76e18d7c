// The template check of `tobikage-sections check` on one section document: it decodes, and
// every item names a template that is in "Recycle/RecycleList" (the game spawns section items
// from the pools by name). The section editor runs the same check live.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct RecycleList;

class SectionTemplateCheck {
 public:
  struct Fault {
    /// The item's index in the document, -1 for the document itself.
    int item = -1;
    /// The key at fault ("3.prefab"), as the log names it.
    std::string key;
    std::string message;
  };

  /// Every fault, each also logged as a data error of "LevelData/" + name. Stops at the first
  /// missing item, as the game's placement does, rather than look for every item a huge
  /// "length" promises.
  static std::vector<Fault> Check(std::span<const std::uint8_t> bytes, std::string_view name,
                                  const RecycleList& recycle);
};
