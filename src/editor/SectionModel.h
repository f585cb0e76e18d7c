// The editor's picture of one level section: its width, its authoring flags and its items, as
// the readable source in content/sections holds them. Converts to and from that source; the
// source written is stable (the same model always gives the same text) and keeps every key it
// does not know.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "editor/LevelSection.h"

struct EditorItem {
  /// The editor's own handle of the item: unique in the model, kept through every edit, never
  /// saved. Selections and commands name items by it.
  int uid = 0;
  /// The item's "id" in the source (parents name it). Defaults to the item's index on load.
  int id = 0;
  std::string prefab;
  double x = 0.0;
  double y = 0.0;
  /// "id" of the item this one rides on, -1 for none.
  int parent = -1;
  /// The class settings, by the names the item's template uses ("fuseTime", "endx", ...).
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  /// Renderer name -> sorting order ("" = the item's own renderer); null when not given.
  nlohmann::ordered_json sortingOrder;
  /// Keys of the item the editor does not know, written back as they were.
  nlohmann::ordered_json extra = nlohmann::ordered_json::object();

  bool operator==(const EditorItem&) const = default;
};

struct SectionModel {
  double width = 16.0;
  LevelSection flags;
  /// Whether the source carries the flags (always once the editor saved it).
  bool hasFlags = false;
  std::vector<EditorItem> items;
  nlohmann::ordered_json extra = nlohmann::ordered_json::object();

  bool operator==(const SectionModel&) const = default;

  /// Reads a section source. nullopt with `error` set (naming the key, "items[3].x") when it is
  /// not one: not an object, no number "width", items that are not objects or lack "prefab",
  /// positions or ids of the wrong type.
  static std::optional<SectionModel> FromSource(const nlohmann::ordered_json& source, std::string& error);
  /// The source, keys in a fixed order: width, levelSection, items (prefab, id, parent, x, y,
  /// fields, sortingOrder, then unknown keys), then unknown keys. "id" is written when it is
  /// not the item's index or another item names it as parent; "parent" when it is not -1.
  nlohmann::ordered_json ToSource() const;
  /// ToSource as text: two-space indents, one key a line, a final newline.
  std::string ToText() const;
  /// The same section for the game: equal sources (handles aside).
  bool SameDocument(const SectionModel& other) const { return ToSource() == other.ToSource(); }

  int IndexOfUid(int uid) const;
  const EditorItem* FindUid(int uid) const;
  EditorItem* FindUid(int uid);
  /// The first item whose source id is `id` (what a parent link resolves to).
  const EditorItem* FindId(int id) const;
  /// A source id no item uses (one above the largest).
  int FreeId() const;
  /// A handle no item uses.
  int FreeUid() const;
};
