/*
 * Switches between three pages and trades gems for gold at fixed pack prices. OnMessage maps
 * messages to the page and purchase methods, and m_page remembers the page so that Awake can draw
 * one chosen earlier. Purchases go through Buy, which checks the gems, moves both balances in
 * PlayerStats and recolours the prices. The texts, the colours and the charges all read kPacks, so
 * the price shown is the price taken.
 */
#include "ui/StorePanel.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/GameData.h"
#include "progress/PlayerStats.h"
#include "ui/ScreenFlow.h"

StorePanel* StorePanel::instance = nullptr;

namespace {
// One row per pack: gold given, then gems charged. Row p belongs to m_texts[2 * p] and m_texts[2 *
// p + 1], so the barrel (p = 1) uses texts 2 and 3. The purchase methods index the rows too, so a
// new order must be applied in all three places.
constexpr int kPacks[3][2] = {{GameData::BAG_OF_COINS_AMOUNT, GameData::BAG_OF_COINS_COST},
                              {GameData::BARREL_OF_COINS_AMOUNT, GameData::BARREL_OF_COINS_COST},
                              {GameData::TREASURE_OF_COINS_AMOUNT, GameData::TREASURE_OF_COINS_COST}};
}  // namespace

void StorePanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  fields.Get("activeTabImage", activeTabImage);
  fields.Get("inactiveTabImage", inactiveTabImage);
  fields.Get("affordPriceColor", affordPriceColor);
  fields.Get("notAffordPriceColor", notAffordPriceColor);
  fields.Get("affordButtonSprite", affordButtonSprite);
  fields.Get("notAffordButtonSprite", notAffordButtonSprite);
}

void StorePanel::Awake() {
  // The first store to wake keeps the slot, and OnDestroy clears it only for its holder, so
  // removing a second store does not lose the first.
  if (!instance) instance = this;
  m_resolved = true;
  // A page chosen before the store was first shown is drawn now.
  if (m_page == 1)
    ShowGems();
  else if (m_page == 2)
    ShowChests();
  else
    ShowCoins();
}

void StorePanel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void StorePanel::SetTabs(bool coins, bool gems) {
  if (m_coinTab && !(coins ? activeTabImage : inactiveTabImage).empty())
    m_coinTab->SetSprite(coins ? activeTabImage : inactiveTabImage);
  if (m_gemTab && !(gems ? activeTabImage : inactiveTabImage).empty())
    m_gemTab->SetSprite(gems ? activeTabImage : inactiveTabImage);
}

void StorePanel::ShowCoins() {
  m_page = 0;
  if (m_coinsPanel) m_coinsPanel->SetActive(true);
  if (m_gemsPanel) m_gemsPanel->SetActive(false);
  SetTabs(true, false);
  for (int p = 0; p < 3; ++p) {
    if (m_texts[2 * p]) m_texts[2 * p]->SetText(std::to_string(kPacks[p][0]));
    if (m_texts[2 * p + 1]) m_texts[2 * p + 1]->SetText(std::to_string(kPacks[p][1]));
  }
  UpdateCoinTextColor();
}

void StorePanel::ShowGems() {
  m_page = 1;
  if (m_gemsPanel) m_gemsPanel->SetActive(true);
  if (m_coinsPanel) m_coinsPanel->SetActive(false);
  SetTabs(false, true);
}

// Neither page panel nor tab stands for chests here, so both panels are hidden and both tabs drawn
// inactive.
void StorePanel::ShowChests() {
  m_page = 2;
  if (m_gemsPanel) m_gemsPanel->SetActive(false);
  if (m_coinsPanel) m_coinsPanel->SetActive(false);
  SetTabs(false, false);
}

bool StorePanel::showingGems() const { return m_page == 1; }

void StorePanel::UpdateCoinTextColor() {
  // Until the stats are initialized the balance counts as 0, so a pack with a positive cost is
  // drawn as too dear.
  const int gems = PlayerStats::initialized() ? PlayerStats::PlayerGems() : 0;
  for (int p = 0; p < 3; ++p) {
    engine::Text* cost = m_texts[2 * p + 1];
    if (!cost) continue;
    // A balance equal to the cost is enough, matching Buy, which refuses only when there are fewer
    // gems than the cost.
    const bool affordable = gems >= kPacks[p][1];
    cost->SetColor(affordable ? affordPriceColor : notAffordPriceColor);
    const std::string& sprite = affordable ? affordButtonSprite : notAffordButtonSprite;
    // The button picture is sought on the text's direct parent only; with another object in
    // between, the price would still be recoloured but the button's sprite would not change.
    engine::Transform* button = cost->transform().parent();
    if (auto* image = button ? button->gameObject().GetComponent<engine::Image>() : nullptr; image && !sprite.empty())
      image->SetSprite(sprite);
  }
}

bool StorePanel::Buy(int gold, int gems) {
  // Checked before either balance moves, so a refused purchase changes the page and nothing else.
  if (PlayerStats::PlayerGems() < gems) {
    ShowGems();
    return false;
  }
  PlayerStats::PlayerGoldIncrement(gold);
  PlayerStats::PlayerGemsIncrement(-gems);
  // The gems have just changed, so packs affordable a moment ago may now be out of reach.
  UpdateCoinTextColor();
  return true;
}

void StorePanel::BuyBagOfCoins() { Buy(kPacks[0][0], kPacks[0][1]); }
void StorePanel::BuyBarrelOfCoins() { Buy(kPacks[1][0], kPacks[1][1]); }
void StorePanel::BuyTreasureOfCoins() { Buy(kPacks[2][0], kPacks[2][1]); }

void StorePanel::OnMessage(std::string_view m) {
  if (m == "ShowCoins")
    ShowCoins();
  else if (m == "ShowGems")
    ShowGems();
  else if (m == "BuyBagOfCoins")
    BuyBagOfCoins();
  else if (m == "BuyBarrelOfCoins")
    BuyBarrelOfCoins();
  else if (m == "BuyTreasureOfCoins")
    BuyTreasureOfCoins();
  else if (m == "Close")
    BackButtonPressed();
}

bool StorePanel::BackButtonPressed() {
  ScreenFlow::Current().HideStoreButton();
  return true;
}
