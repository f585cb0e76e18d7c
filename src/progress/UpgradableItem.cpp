/*
 * Turns a JSON upgrade table into an UpgradableItem: Load fetches the document and FromJson checks
 * and reads it. Only a missing document or a non-object root gives nullopt; a bad field does not
 * reject the table.
 */
#include "progress/UpgradableItem.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

std::optional<UpgradableItem> UpgradableItem::Load(std::string_view resourcePath) {
  const nlohmann::json* json = engine::Resources::LoadJson(resourcePath);
  if (!json) return std::nullopt;
  return FromJson(*json, resourcePath);
}

std::optional<UpgradableItem> UpgradableItem::FromJson(const nlohmann::json& json, std::string_view file) {
  if (!json.is_object()) {
    engine::Log::DataError(file, "(document)", "is not an upgrade table object");
    return std::nullopt;
  }
  engine::Fields f(json, file);
  UpgradableItem item;
  f.Get("upgradeName", item.upgradeName);
  // Read into a local first, so upgradePrices stays nullopt unless the list was read; an empty
  // optional means no list.
  std::vector<int> prices;
  if (f.Get("upgradePrices", prices)) item.upgradePrices = std::move(prices);
  f.Get("minFreqDist", item.minFreqDist);
  f.Get("maxFreqDist", item.maxFreqDist);
  f.Get("defaultSeconds", item.defaultSeconds);
  f.Get("multiplierSeconds", item.multiplierSeconds);
  f.ReportUnknownKeys("an upgrade table");
  return item;
}
