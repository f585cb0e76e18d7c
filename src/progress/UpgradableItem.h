// An upgrade table data asset ("Upgrades/..."): the gold price of each level, or the
// experience thresholds of the player levels, plus the pick-up spacing and duration values.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct UpgradableItem {
  /// A label for the asset's authors; no code reads it.
  std::string upgradeName;
  /// Entry L is the price of going from level L to L + 1; the count is the maximum level. In
  /// the experience table: the experience threshold of each player level. Absent when the
  /// asset has no list.
  std::optional<std::vector<int>> upgradePrices;
  /// Pick-ups: the next one is due after a distance drawn from [minFreqDist, maxFreqDist).
  int minFreqDist = 0;
  int maxFreqDist = 0;
  /// Pick-ups: a collected one lasts defaultSeconds + multiplierSeconds × level seconds.
  float defaultSeconds = 0.0f;
  float multiplierSeconds = 0.0f;

  /// Reads the asset at a resource path. nullopt (and a data error naming the path) when the
  /// resource is missing or is not a JSON object.
  static std::optional<UpgradableItem> Load(std::string_view resourcePath);
  /// Reads an asset already parsed; `file` names it in messages. Keys with the wrong type are
  /// reported and left at their defaults.
  static std::optional<UpgradableItem> FromJson(const nlohmann::json& json, std::string_view file);
};
