/*
 * Draws one upgrade row and places the purchase animation over its newest bar. UpdateText sets
 * texts, price state and bars, and stores the level in currentLevel. BlinkNewBar finds its bar
 * from that field, so UpdateText has to run first with the new level.
 */
#include "ui/UpgradeButton.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/PlayerStats.h"
#include "ui/UpgradeAnimation.h"

void UpgradeButton::Deserialize(const engine::Fields& fields) {
  fields.Get("titleKey", titleKey);
  fields.Get("emptyLevel", emptyLevel);
  fields.Get("fullLevel", fullLevel);
  fields.Get("affordPriceColor", affordPriceColor);
  fields.Get("notAffordPriceColor", notAffordPriceColor);
  fields.Get("affordButtonSprite", affordButtonSprite);
  fields.Get("notAffordButtonSprite", notAffordButtonSprite);
}

void UpgradeButton::SetBar(engine::Image* bar, bool full) const {
  const std::string& sprite = full ? fullLevel : emptyLevel;
  // An empty sprite name leaves the bar's picture as it is.
  if (bar && !sprite.empty()) bar->SetSprite(sprite);
}

void UpgradeButton::UpdateText(int level, int maxLevel, int price) {
  if (descText) descText->SetText(engine::Localization::Get(titleKey));
  if (priceText) priceText->SetText(std::to_string(price));
  const bool atMax = level == maxLevel;
  if (priceBox) priceBox->SetActive(!atMax);
  if (priceText) priceText->gameObject().SetActive(!atMax);
  if (maxLabel) maxLabel->SetActive(atMax);
  // At the maximum the price box is hidden, so the price colour and the buy button keep their
  // previous state.
  if (!atMax) {
    // Gold equal to the price is enough: 100 gold at a price of 100 keeps the button clickable.
    const bool shortOfGold = PlayerStats::PlayerGold() < price;
    if (priceText) priceText->SetColor(shortOfGold ? notAffordPriceColor : affordPriceColor);
    if (buyButton) buyButton->SetInteractable(!shortOfGold);
    const std::string& sprite = shortOfGold ? notAffordButtonSprite : affordButtonSprite;
    if (auto* image = buyButton ? dynamic_cast<engine::Image*>(buyButton->targetGraphic()) : nullptr;
        image && !sprite.empty())
      image->SetSprite(sprite);
  }
  currentLevel = level;
  // Level 2 of 5 with five images fills bars 0 and 1 and empties 2 to 4. The second bound covers a
  // row with fewer images than levels.
  for (int i = 0; i < maxLevel && i < static_cast<int>(levelImages.size()); ++i)
    SetBar(levelImages[static_cast<size_t>(i)], i < level);
}

void UpgradeButton::BlinkNewBar(UpgradeAnimation* upgradeAnimation) {
  // Level 3 gives bar 2. Level 0 gives -1, and the range check below then leaves the row
  // untouched.
  const int bar = currentLevel - 1;
  if (bar < 0 || bar >= static_cast<int>(levelImages.size())) return;
  engine::Image* image = levelImages[static_cast<size_t>(bar)];
  SetBar(image, false);
  if (!upgradeAnimation) {
    SetBar(image, true);
    return;
  }
  engine::GameObject& anim = upgradeAnimation->gameObject();
  // The animation's object is switched off when a run finishes and when the panel opens, so it has
  // to be switched on again for each purchase.
  anim.SetActive(true);
  // Onto the bar: the animation's rectangle is moved so its pivot lands on the bar's centre.
  if (auto* rt = anim.GetComponent<engine::RectTransform>()) {
    const engine::Rect target = image->GetComponent<engine::RectTransform>()
                                    ? image->GetComponent<engine::RectTransform>()->screenRect()
                                    : engine::Rect{};
    const engine::Rect own = rt->screenRect();
    const engine::Transform* parent = anim.transform().parent();
    const engine::UIFrame frame = parent ? engine::RectTransform::FrameOf(*parent) : engine::UIFrame{{}, {1.0f, 1.0f}};
    // A scale of zero is replaced by 1, because the offset is divided by it below.
    const float sx = frame.scale.x != 0.0f ? frame.scale.x : 1.0f;
    const float sy = frame.scale.y != 0.0f ? frame.scale.y : 1.0f;
    // Screen offset from the animation's pivot to the bar's centre. A bar at x 100, 40 wide, has
    // its centre at 120; an animation at x 0, 60 wide with pivot 0.5, has its pivot at 30. The
    // offset is 90, which becomes 45 anchored units under a parent scale of 2.
    const engine::Vec2 delta{(target.x + target.w * 0.5f) - (own.x + own.w * rt->pivot().x),
                             (target.y + target.h * 0.5f) - (own.y + own.h * rt->pivot().y)};
    rt->SetAnchoredPosition(rt->anchoredPosition() + engine::Vec2{delta.x / sx, delta.y / sy});
  }
  // The callback keeps plain pointers to this row and the bar's image, so both must outlive the
  // run.
  upgradeAnimation->PlayAnimation([this, image] { SetBar(image, true); });
}
