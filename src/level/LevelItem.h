// Base of every object that a level section places: saves and loads its keys in the section
// document, links to a parent item of the same section, and goes back to the object pool.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class SectionItemReader;
class SectionItemWriter;

class LevelItem : public engine::Component {
 public:
  /// The object this item rides on, as set by whoever builds the section (the exporter); only
  /// Save reads it.
  engine::ObjectId parent;
  /// The item's "id" and "parent" from its document; -1 until loaded.
  int instanceID = -1;
  int parentInstanceID = -1;

  /// Subclasses: write the base keys first (call LevelItem::Save), then the class keys.
  /// Returns the item's scene object.
  virtual engine::GameObject& Save(SectionItemWriter& document);
  /// Reads the item's keys and places it `offset` away from the section's saved origin.
  /// Subclasses call the base first, then read their class keys. A missing or wrong key
  /// raises SectionDataError; the placement catches it.
  virtual void Load(const SectionItemReader& document, engine::Vec2 offset);
  /// Called once per item after every item of its section was loaded; `items` is the
  /// section's item list in document order. The base attaches this item to its parent item.
  virtual void OnSpawn(std::span<LevelItem* const> items);
  /// Called just before the item goes back to the pool. The base detaches the children.
  virtual void OnDespawn();
  /// Detaches every attached child (to the scene root, keeping its world position), last
  /// first, then forgets them. A child that has meanwhile gone back to the pool or hangs
  /// under another object is left alone.
  virtual void DeParentChildren();

  /// While a section links: its items' "id" values with their list positions, sorted, so that
  /// each item finds its parent without walking the whole list (SectionPlacement::Link sets it
  /// for `items` and clears it after). OnSpawn walks the list for any other list.
  static void SetLinkIndex(std::span<const std::pair<int, int>> sortedIds, std::span<LevelItem* const> items);

  /// OnDespawn, then back to the object pool. Does nothing for null.
  static void Despawn(LevelItem* item);

  /// Spawns `effectPrefab` from the pool at this item's position, with no rotation, and plays
  /// its BreakEffect if it has one. Returns the instance (null when the template is missing).
  engine::GameObject* PlayBreakEffect(std::string_view effectPrefab);

  /// The items attached to this one while the section is in play (handles; not owned).
  const std::vector<engine::ObjectId>& levelItemChildren() const { return m_levelItemChildren; }
  std::vector<LevelItem*> LevelItemChildren() const;

 private:
  /// The first item of `items` (in list order) whose instanceID is `id`; null when none.
  static LevelItem* FindItem(std::span<LevelItem* const> items, int id);

  std::vector<engine::ObjectId> m_levelItemChildren;
  static inline std::span<const std::pair<int, int>> s_linkIds;
  static inline std::span<LevelItem* const> s_linkItems;
};
