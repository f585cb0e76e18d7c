// Turns the readable JSON source of a section into its BSON document by building each item from
// its template and calling the item's own Save, so the keys are defined once, by the classes.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Source format:
///   { "width": 12,
///     "items": [ { "prefab": "Ground", "id": 1, "x": 0, "y": 0, "parent": -1,
///                  "fields": { ...tuning values of the item's class, as in templates... },
///                  "sortingOrder": { "": 3, "ChildName": 5 } }, ... ] }
/// "id" (default: the item's index) and "parent" (default -1) refer to items of the same source;
/// the document gets the exporter's own identifiers, unique within the section.
class SectionExporter {
 public:
  /// Why a source was refused: the item's index in "items" (-1 for the section itself), the key
  /// and the message that was logged.
  struct Fault {
    int item = -1;
    std::string key;
    std::string message;
  };

  /// The document's bytes, or nullopt when the source is faulty (logged naming the section,
  /// the item index and the key; also put in `fault` when given). Items are built in a world
  /// of their own.
  static std::optional<std::vector<std::uint8_t>> Export(const nlohmann::json& source, std::string_view sectionName,
                                                         Fault* fault = nullptr);
};
