/*
 * Turns section documents into pooled objects in the scene. Place spawns and loads the items in
 * order and appends them to the caller's vector; Link comes after it, once all items are there, so
 * that they can find each other. Prepare can run earlier to validate a section and reserve room
 * for linking. The calls that take a SectionResource share its validated flag, which spares later
 * calls the full check, and the time spent in Place and Link adds up in s_totalSeconds.
 */
#include "level/SectionPlacement.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"
#include "level/LevelItem.h"
#include "level/SectionDataError.h"
#include "level/SectionDocument.h"
#include "level/SectionResource.h"

namespace {
std::string SectionFile(std::string_view name) { return fmt::format("LevelData/{}", name); }

/// Adds the time until the end of its scope to a total.
class CostTimer {
 public:
  // The total must outlive the timer, and the timer needs a name: an unnamed temporary would end
  // at once and measure next to nothing.
  explicit CostTimer(double& total) : m_total(total), m_start(std::chrono::steady_clock::now()) {}
  ~CostTimer() { m_total += std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count(); }
  CostTimer(const CostTimer&) = delete;
  CostTimer& operator=(const CostTimer&) = delete;

 private:
  double& m_total;
  std::chrono::steady_clock::time_point m_start;
};

// Builds the logged key from item and key: item 3 with "prefab" gives "3.prefab", item 3 with an
// empty key gives "3", and item -1, the section itself, gives the key alone.
void Report(std::string_view sectionName, int item, const SectionDataError& e) {
  std::string key = item < 0 ? e.key() : fmt::format("{}.{}", item, e.key());
  if (item >= 0 && e.key().empty()) key = std::to_string(item);
  engine::Log::DataError(SectionFile(sectionName), key,
                         item < 0 ? std::string(e.what()) + "; section not placed"
                                  : fmt::format("item {}: {}; placement of the section stops here", item, e.what()));
}
}  // namespace

SectionPlacement::Result SectionPlacement::Place(std::span<const std::uint8_t> bytes, std::string_view sectionName,
                                                 engine::Vec2 offset, std::vector<LevelItem*>& items) {
  return PlaceDocument(bytes, sectionName, offset, items, nullptr);
}

SectionPlacement::Result SectionPlacement::Place(const SectionResource& section, engine::Vec2 offset,
                                                 std::vector<LevelItem*>& items) {
  return PlaceDocument(section.bytes, section.name, offset, items, &section.validated);
}

// A null `validated` means there is nowhere to remember the check, so the bytes are validated on
// each call. A data fault ends the placement but does not undo it: if item 2 of 5 is faulty, items
// 0 and 1 stay in the scene and in `items`, with ok false.
SectionPlacement::Result SectionPlacement::PlaceDocument(std::span<const std::uint8_t> bytes,
                                                         std::string_view sectionName, engine::Vec2 offset,
                                                         std::vector<LevelItem*>& items, bool* validated) {
  const CostTimer timer(s_totalSeconds);
  Result result;
  // Declared outside the try so that the handler can name the item; -1 stands for a fault in the
  // document itself.
  int index = -1;
  engine::GameObject* loading = nullptr;  // spawned, not yet loaded
  try {
    SectionDocument doc(bytes, validated && *validated);
    // Reached only when the constructor did not throw, so a faulty document is never marked as
    // validated.
    if (validated) *validated = true;
    // Set before anything spawns, so the caller has the width even if an item fails later.
    result.width = doc.width();
    engine::ObjectPool* pool = engine::ObjectPool::instance();
    if (!pool) {
      engine::Log::Errorf("{}: no object pool to place the section from", SectionFile(sectionName));
      result.ok = false;
      return result;
    }
    for (index = 0; index < doc.length(); ++index) {
      SectionItemReader item = doc.Item(index);
      std::string_view prefab = item.ReadString("prefab");
      // Only the level templates the pool was set up with: a section naming anything else (a
      // screen, the whole scene) is refused, as the section checker refuses it.
      if (!pool->HasBin(prefab))
        throw SectionDataError("prefab",
                               fmt::format("'{}' is not a pooled level template (Recycle/RecycleList)", prefab));
      engine::GameObject* go = pool->Spawn(prefab, {});
      if (!go) throw SectionDataError("prefab", fmt::format("names no object template: '{}'", prefab));
      ++result.spawned;
      // An object without a LevelItem is counted but neither loaded nor added to `items`, so
      // `spawned` can exceed the number of items added.
      if (auto* levelItem = go->GetComponent<LevelItem>()) {
        loading = go;
        levelItem->Load(item, offset);
        loading = nullptr;
        items.push_back(levelItem);
      }
    }
  } catch (const SectionDataError& e) {
    // A half-loaded object goes straight back rather than stay in the scene unplaced.
    if (loading) {
      engine::ObjectPool::instance()->Despawn(loading);
      --result.spawned;
    }
    Report(sectionName, index, e);
    result.ok = false;
  }
  return result;
}

namespace {
// The items' ids with their positions, for finding parents while a section links; its room is
// made when the run loads its sections (Prepare), so linking allocates nothing.
std::vector<std::pair<int, int>>& LinkIds() {
  static std::vector<std::pair<int, int>> ids;
  return ids;
}
}  // namespace

void SectionPlacement::Link(std::span<LevelItem* const> items) {
  const CostTimer timer(s_totalSeconds);
  auto& ids = LinkIds();
  // Clearing keeps the capacity, so the room reserved by Prepare is used again for each section.
  ids.clear();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]) ids.emplace_back(items[i]->instanceID, static_cast<int>(i));
  // Orders by id, then by position, so lookups can rely on sorted ids; for equal ids the earlier
  // item comes first.
  std::sort(ids.begin(), ids.end());
  // The index must be in place before the first OnSpawn and is emptied after the last, so it
  // covers this section only.
  LevelItem::SetLinkIndex(ids, items);
  for (LevelItem* item : items) item->OnSpawn(items);
  LevelItem::SetLinkIndex({}, {});
}

// Empties the state that outlives a single run: the time total, the id list (its capacity stays)
// and the link index.
void SectionPlacement::ResetProcessState() {
  s_totalSeconds = 0.0;
  LinkIds().clear();
  LevelItem::SetLinkIndex({}, {});
}

float SectionPlacement::ReadWidth(std::span<const std::uint8_t> bytes, std::string_view sectionName) {
  return Width(bytes, sectionName, nullptr);
}

float SectionPlacement::ReadWidth(const SectionResource& section) {
  return Width(section.bytes, section.name, &section.validated);
}

// A faulty document is reported and gives 0, the same value as a section that really has no width.
float SectionPlacement::Width(std::span<const std::uint8_t> bytes, std::string_view sectionName, bool* validated) {
  try {
    SectionDocument doc(bytes, validated && *validated);
    if (validated) *validated = true;
    return doc.width();
  } catch (const SectionDataError& e) {
    Report(sectionName, -1, e);
  }
  return 0.0f;
}

// A fault is not logged here: the result is 0 and the flag stays unset, so a later Place checks
// the bytes again and reports it.
int SectionPlacement::Prepare(const SectionResource& section) {
  try {
    SectionDocument doc(section.bytes, section.validated);
    section.validated = true;
    // reserve does not shrink: after sections of 40, 90 and 60 items there is still room for at
    // least 90.
    LinkIds().reserve(static_cast<size_t>(doc.length()));
    return doc.length();
  } catch (const SectionDataError&) {
  }
  return 0;
}
