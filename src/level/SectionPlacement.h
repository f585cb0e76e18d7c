// Places the items of one section document: spawn each from the object pool, load it, and
// link the loaded items to their parents.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class LevelItem;
struct SectionResource;

class SectionPlacement {
 public:
  struct Result {
    /// false when the section data is faulty; the fault is logged with the section's name,
    /// the item index and the key, and nothing after the faulty item was placed.
    bool ok = true;
    /// The section's "width" (0 when it could not be read).
    float width = 0.0f;
    /// Items spawned, including the ones without a LevelItem.
    int spawned = 0;
  };

  /// Decodes `bytes` and spawns its items at `offset` in document order, appending the
  /// loaded LevelItems to `items` (which the caller reuses to avoid allocations). Does not
  /// link: call Link once the caller has done what comes between (advancing the next start).
  static Result Place(std::span<const std::uint8_t> bytes, std::string_view sectionName, engine::Vec2 offset,
                      std::vector<LevelItem*>& items);
  /// The same for a section held in memory: its document is validated at the first placement
  /// only (see SectionResource::validated).
  static Result Place(const SectionResource& section, engine::Vec2 offset, std::vector<LevelItem*>& items);
  /// OnSpawn(items) on every item, in list order.
  static void Link(std::span<LevelItem* const> items);
  /// Reads only the width; 0 (with the fault logged) when the document is faulty.
  static float ReadWidth(std::span<const std::uint8_t> bytes, std::string_view sectionName);
  static float ReadWidth(const SectionResource& section);

  /// Checks the section's document ahead of its first placement (so that placement skips it)
  /// and returns its item count; 0 when the document is faulty, which is reported only when the
  /// section is placed or its width read.
  static int Prepare(const SectionResource& section);

  /// Wall-clock seconds spent in Place and Link since the process started (the benchmark's
  /// placement cost).
  static double totalSeconds() { return s_totalSeconds; }
  /// No time counted and no link index, as a fresh process starts (the process-wide reset).
  static void ResetProcessState();

 private:
  static Result PlaceDocument(std::span<const std::uint8_t> bytes, std::string_view sectionName, engine::Vec2 offset,
                              std::vector<LevelItem*>& items, bool* validated);
  static float Width(std::span<const std::uint8_t> bytes, std::string_view sectionName, bool* validated);

  static inline double s_totalSeconds = 0.0;
};
