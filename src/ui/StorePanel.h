// The store: coin packs bought with gems, and the gem page a player short of gems is sent to.
#pragma once

#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIPanel.h"

/// Template fields (paths below this object): "gemsPanel", "coinsPanel", "gemTab", "coinTab",
/// "coinBagAmountText", "coinBagCostText", "coinBarrelAmountText", "coinBarrelCostText",
/// "coinTreasureAmountText", "coinTreasureCostText"; "activeTabImage", "inactiveTabImage"
/// (sprites), "affordPriceColor", "notAffordPriceColor", "affordButtonSprite" and
/// "notAffordButtonSprite" (the picture of the button a cost text sits on while the gems are
/// enough or short; unchanged when empty). Messages: "ShowCoins", "ShowGems",
/// "BuyBagOfCoins", "BuyBarrelOfCoins", "BuyTreasureOfCoins", "Close".
class StorePanel : public UIPanel {
 public:
  static StorePanel* instance;
  bool hideInfoOnExit = false;
  std::string activeTabImage, inactiveTabImage;
  engine::Color affordPriceColor = engine::Color::White();
  engine::Color notAffordPriceColor{1.0f, 0.0f, 0.0f, 1.0f};
  std::string affordButtonSprite, notAffordButtonSprite;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void OnMessage(std::string_view message) override;
  bool BackButtonPressed() override;

  void ShowCoins();
  void ShowGems();
  void ShowChests();
  void UpdateCoinTextColor();
  void BuyBagOfCoins();
  void BuyBarrelOfCoins();
  void BuyTreasureOfCoins();

  bool showingGems() const;

 private:
  /// Returns whether it was bought; short of gems, the gem page is shown instead.
  bool Buy(int gold, int gems);
  void SetTabs(bool coins, bool gems);

  engine::SceneRef<engine::GameObject> m_gemsPanel{this, "gemsPanel"};
  engine::SceneRef<engine::GameObject> m_coinsPanel{this, "coinsPanel"};
  engine::SceneRef<engine::Image> m_gemTab{this, "gemTab"};
  engine::SceneRef<engine::Image> m_coinTab{this, "coinTab"};
  // Amount and cost of the bag, the barrel and the treasure.
  std::array<engine::SceneRef<engine::Text>, 6> m_texts{{{this, "coinBagAmountText"},
                                                         {this, "coinBagCostText"},
                                                         {this, "coinBarrelAmountText"},
                                                         {this, "coinBarrelCostText"},
                                                         {this, "coinTreasureAmountText"},
                                                         {this, "coinTreasureCostText"}}};
  int m_page = 0;  // 0 coins, 1 gems, 2 chests: re-applied once the parts are found
  bool m_resolved = false;
};
