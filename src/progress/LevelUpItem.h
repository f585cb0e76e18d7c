// A saved level with an optional price table: one of the five upgrades, or a plain counter
// (gold, gems, ...) when it has no asset.
#pragma once

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "progress/UpgradableItem.h"
#include "storage/HXRuntimeInt.h"
#include "storage/SaveFile.h"

class LevelUpItem {
 public:
  /// Reads the level from `saveKey` (an int), lowered to the asset's number of prices.
  LevelUpItem(SaveFile& saveFile, std::string saveKey, int defaultValue, std::optional<UpgradableItem> item);

  int Level() const { return m_level.Value(); }
  void SetLevel(int level) { m_level.SetValue(level); }
  /// The number of prices in the asset; INT_MAX without one (a counter).
  int MaxLevel() const { return m_maxLevel; }
  /// The price of the next level; 0 without prices. Not meaningful once at the maximum.
  int CurrentPrice() const { return m_currentPrice; }
  const std::optional<UpgradableItem>& UpgradableItemData() const { return m_item; }

  /// Raises the level by `amount`, never above MaxLevel, and moves to the next price.
  void LevelUp(int amount);
  bool IsMaxLevel() const { return Level() >= m_maxLevel; }
  void Save(SaveFile& saveFile) const;

 private:
  HXRuntimeInt m_level;
  int m_maxLevel = INT_MAX;
  std::string m_saveKey;
  std::optional<std::vector<int>> m_prices;
  int m_currentPrice = 0;
  std::optional<UpgradableItem> m_item;
};
