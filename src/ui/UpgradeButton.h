// One row of the upgrade screen: the upgrade's name, a bar per level (full up to the level
// owned), and the next price coloured by whether the player's gold covers it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UpgradeAnimation;

/// Template fields (paths below this object): "descText", "priceText", "levelImages" (list, one
/// bar per level, left to right), "priceBox" (hidden at the maximum level), and optionally
/// "buyButton" (greyed and not clickable while the gold is short) and "maxLabel" (shown only at
/// the maximum level); "titleKey" (text key of the upgrade's name), "emptyLevel", "fullLevel"
/// (sprites), "affordPriceColor" (white), "notAffordPriceColor" (red), and optionally
/// "affordButtonSprite" and "notAffordButtonSprite" (the buy button's picture while the gold is
/// enough or short; unchanged when empty).
class UpgradeButton : public engine::Component {
 public:
  engine::SceneRef<engine::Text> descText{this, "descText"};
  engine::SceneRef<engine::Text> priceText{this, "priceText"};
  std::string titleKey;
  engine::SceneRefList<engine::Image> levelImages{this, "levelImages"};
  std::string emptyLevel, fullLevel;
  engine::SceneRef<engine::GameObject> priceBox{this, "priceBox"};
  engine::Color affordPriceColor = engine::Color::White();
  engine::Color notAffordPriceColor{1.0f, 0.0f, 0.0f, 1.0f};
  std::string affordButtonSprite, notAffordButtonSprite;
  engine::SceneRef<engine::Button> buyButton{this, "buyButton", "", engine::RefNeed::Optional};
  engine::SceneRef<engine::GameObject> maxLabel{this, "maxLabel", "", engine::RefNeed::Optional};
  /// The level last drawn.
  int currentLevel = 0;

  void Deserialize(const engine::Fields& fields) override;

  /// Redraws the row for `level` of `maxLevel` with `price` as the next price. Bars at index
  /// maxLevel and beyond are left as they are.
  void UpdateText(int level, int maxLevel, int price);
  /// Plays the purchase animation over the bar of the newest level (index currentLevel - 1):
  /// that bar shows empty until the animation finishes, then full.
  void BlinkNewBar(UpgradeAnimation* upgradeAnimation);

 private:
  void SetBar(engine::Image* bar, bool full) const;
};
