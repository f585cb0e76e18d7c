#include <algorithm>
#include <cmath>

#include "game/GameManager.h"
#include "player/ShurikenManager.h"
#include "progress/ChestManager.h"
#include "progress/GameData.h"
#include "progress/PlayerStats.h"
#include "services/AnalyticsManager.h"
#include "services/ZADidoruDoroDaridu.h"
#include "storage/DateTime.h"
#include "ui/AskGemsToOpenChestPanel.h"
#include "ui/OpenChestPanel.h"

// Opening chests: for free once their wait is over, or for gems at any time; the weighted draw
// of their content and its pay-out.

void GameManager::OpenChestButton(int chestIndex, int gemCost) {
  // The kind decides the opening animation; the slot is emptied below.
  const ChestAwardType kind = PlayerStats::GetChestData(chestIndex).ChestType();
  HideAllPanels();
  PushUIPanel(openChestPanel);
  PlayerStats::PlayerChestsOpeneedIncrement();
  CHEST_REWARD reward = GameData::GetChestReward();
  const int shuriken = GiveReward(reward);
  if (reward == SHURIKEN_1 && shuriken == -1) {
    // Every design is already owned: the chest pays a gem instead.
    PlayerStats::PlayerGemsIncrement(1);
    reward = GEMS_1;
  } else if (shuriken >= 1) {
    ZADidoruDoroDaridu::SubmitEvent(GameData::EVENT_COLLECT_SHURIKEN, 1);
  }
  ZADidoruDoroDaridu::SubmitEvent(GameData::EVENT_OPENED_CHEST, 1);
  if (gemCost >= 1)
    ZADidoruDoroDaridu::SubmitEvent(GameData::EVENT_OPENED_CHEST_RURIRUD, static_cast<std::uint32_t>(gemCost));
  AnalyticsManager::ChestOpened(ChestRewardName(reward), shuriken, gemCost);
  lastChestReward = reward;
  lastChestShuriken = shuriken;
  if (openChestPanel) {
    openChestPanel->SetChestType(kind);
    openChestPanel->SetChestReward(reward, shuriken);
  }
  PlayerStats::UpdateChestData(chestIndex, CHEST_EMPTY, false);
}

int GameManager::GiveReward(CHEST_REWARD reward) {
  switch (reward) {
    case SHURIKEN_1: {
      const int id = ShurikenManager::GetRandomShurikenID();
      if (id >= 0) ShurikenManager::UnlockNewShuriken(id);
      return id;
    }
    case GEMS_1:
      PlayerStats::PlayerGemsIncrement(1);
      break;
    case GEMS_10:
      PlayerStats::PlayerGemsIncrement(10);
      break;
    case COINS_50:
      PlayerStats::PlayerGoldIncrement(50);
      break;
    case COINS_500:
      PlayerStats::PlayerGoldIncrement(500);
      break;
    case COINS_10:
      PlayerStats::PlayerGoldIncrement(10);
      break;
  }
  return -1;
}

void GameManager::OpenAskGemsToOpenChestPanel(int chestIndex) {
  PushUIPanel(askGemsToOpenChestPanel);
  m_askGemsChestIndex = chestIndex;
  if (askGemsToOpenChestPanel) {
    askGemsToOpenChestPanel->chestIndex = chestIndex;
    askGemsToOpenChestPanel->UpdateMessage();
  }
}

void GameManager::CloseAskGemsToOpenChestPanel() { PopUIPanel(askGemsToOpenChestPanel); }

void GameManager::UseGemToOpenChest() {
  PopUIPanel(askGemsToOpenChestPanel);
  const int chestIndex = askGemsToOpenChestPanel ? askGemsToOpenChestPanel->chestIndex : m_askGemsChestIndex;
  // No chest asked about (or an empty slot): nothing to open, and nothing is given away.
  if (chestIndex < 0 || chestIndex >= PlayerStats::NumberOfChestSlots ||
      PlayerStats::GetChestData(chestIndex).ChestType() == CHEST_EMPTY)
    return;
  const int price = ChestManager::OpenCost(chestIndex);
  if (PlayerStats::PlayerGems() < price) {
    ShowStoreButtonToGems(false);
    return;
  }
  PlayerStats::PlayerGemsIncrement(-price);
  OpenChestButton(chestIndex, price);
}
