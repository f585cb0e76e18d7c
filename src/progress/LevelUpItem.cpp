/*
 * Loads a saved level, caps it at the number of prices and tracks the price of the next step.
 */
#include "progress/LevelUpItem.h"

LevelUpItem::LevelUpItem(SaveFile& saveFile, std::string saveKey, int defaultValue, std::optional<UpgradableItem> item)
    : m_level(0), m_saveKey(std::move(saveKey)), m_item(std::move(item)) {
  if (m_item && m_item->upgradePrices) m_maxLevel = static_cast<int>(m_item->upgradePrices->size());
  m_level.SetValue(saveFile.GetInt(m_saveKey, defaultValue));
  if (Level() > m_maxLevel) m_level.SetValue(m_maxLevel);
  if (m_item) m_prices = m_item->upgradePrices;
  // At the maximum the index would equal the table size, so nothing is looked up and the price
  // stays 0.
  if (m_prices && Level() >= 0 && Level() < static_cast<int>(m_prices->size()))
    m_currentPrice = (*m_prices)[static_cast<size_t>(Level())];
}

void LevelUpItem::LevelUp(int amount) {
  // Added in 64 bits so that a counter near INT_MAX is capped instead of overflowing.
  const long long next = static_cast<long long>(Level()) + amount;
  if (next > m_maxLevel) {
    m_level.SetValue(m_maxLevel);
    return;
  }
  m_level.SetValue(static_cast<int>(next));
  // With three prices, rising from level 1 to 2 selects the third; reaching 3 keeps that last
  // price.
  if (m_prices && Level() >= 0 && Level() < static_cast<int>(m_prices->size()))
    m_currentPrice = (*m_prices)[static_cast<size_t>(Level())];
}

void LevelUpItem::Save(SaveFile& saveFile) const { saveFile.SetInt(m_saveKey, Level()); }
