// What the section editor can place: every pooled template that carries a level item, with the
// sprite it shows, its outline, and the class keys its item saves (with the template's values).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
struct Sprite;
}

/// One class setting the inspector edits: the key the item's source "fields" use, its kind,
/// the step of its -/+ buttons and the value the template gives it.
struct ClassKey {
  enum class Kind { Number, Whole, Flag, Direction };
  std::string field;
  Kind kind = Kind::Number;
  double step = 0.1;
  nlohmann::ordered_json defaultValue;
};

struct PaletteEntry {
  std::string prefab;
  /// The item's class ("Cannon", "MovingObject", ...; "LevelItem" for the base keys only).
  std::string itemClass;
  /// The first sprite of the template (its own renderer first); null for invisible markers.
  const engine::Sprite* sprite = nullptr;
  /// The outline of everything the template draws, relative to the item's origin (world units);
  /// a small square around the origin for templates that draw nothing.
  engine::Rect bounds;
  std::vector<ClassKey> keys;
  /// A moving object: its end point is a handle ("endx", "endy").
  bool hasEndPoint = false;
  engine::Vec2 defaultEnd;
};

class EditorCatalog {
 public:
  /// Builds every pooled template of "Recycle/RecycleList" once in a world of its own and keeps
  /// those with a level item, in list order.
  static EditorCatalog Build();

  const std::vector<PaletteEntry>& entries() const { return m_entries; }
  /// The entry of a template; null for a template that is not in the palette.
  const PaletteEntry* Find(std::string_view prefab) const;

 private:
  std::vector<PaletteEntry> m_entries;
};
