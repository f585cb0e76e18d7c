/*
 * Decodes a section document and looks up each item's template name in the recycle list, logging
 * and collecting what is wrong. Errors are caught at three levels: a missing item ends the loop, a
 * bad field costs only its own item, and a document that cannot be opened yields one fault with
 * index -1.
 */
#include "level/SectionTemplateCheck.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "level/RecycleList.h"
#include "level/SectionDataError.h"
#include "level/SectionDocument.h"

std::vector<SectionTemplateCheck::Fault> SectionTemplateCheck::Check(std::span<const std::uint8_t> bytes,
                                                                     std::string_view name,
                                                                     const RecycleList& recycle) {
  std::vector<Fault> faults;
  const std::string file = "LevelData/" + std::string(name);
  auto fault = [&](int item, std::string key, std::string message) {
    // Logging comes first, because the next line moves key and message away.
    engine::Log::DataError(file, key, message);
    faults.push_back({item, std::move(key), std::move(message)});
  };
  try {
    SectionDocument doc(bytes);
    for (int i = 0; i < doc.length(); ++i) {
      try {
        (void)doc.Item(i);
      } catch (const SectionDataError& e) {
        fault(i, std::to_string(i),
              fmt::format("item {}: {} (\"length\" is {}); the items after it are not looked for", i, e.what(),
                          doc.length()));
        break;
      }
      // Separate from the try above so that an unreadable prefab does not keep later items from
      // being checked.
      try {
        std::string_view prefab = doc.Item(i).ReadString("prefab");
        if (!recycle.Contains(prefab))
          fault(i, fmt::format("{}.prefab", i),
                fmt::format("item {}: template '{}' is not in Recycle/RecycleList", i, prefab));
      } catch (const SectionDataError& e) {
        fault(i, fmt::format("{}.{}", i, e.key()), fmt::format("item {}: {}", i, e.what()));
      }
    }
  } catch (const SectionDataError& e) {
    fault(-1, e.key(), e.what());
  }
  return faults;
}
