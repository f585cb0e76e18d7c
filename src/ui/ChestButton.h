// One chest slot of the main menu: empty, a chest waiting for its timer, a live countdown with
// the gem price of opening it now, or a chest ready to open.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/Notification.h"

namespace engine {
class GameObject;
}  // namespace engine

/// Template fields: "chestIndex" (0-3), "affordPriceColor", "notAffordPriceColor",
/// "chestSprites" (sprite names for CHEST_TUTORIAL, CHEST_LEVEL_1, CHEST_LEVEL_2), "readySprites"
/// (the same kinds, shown once the chest may be opened; optional); paths below this object:
/// "button" (default: this object), "emptyText", "availableTimeText", "chestImage", "priceBox",
/// "openChestCost", "readyGlow" (optional: shown, and its UISpriteAnimation played, while the
/// chest may be opened). Message: "TryToOpenChest" (the chest control, with the button's own slot).
class ChestButton : public engine::Component {
 public:
  /// What the button shows, in the order a chest passes through them.
  enum class State { Empty, Waiting, CountingDown, Ready };

  int chestIndex = 0;
  engine::Color affordPriceColor = engine::Color::White();
  engine::Color notAffordPriceColor{1.0f, 0.0f, 0.0f, 1.0f};

  void Deserialize(const engine::Fields& fields) override;
  /// Subscribes ChestChanged to PlayerStats' chest notification; OnDisable unsubscribes.
  void OnEnable() override;
  void OnDisable() override;
  /// Redraws the countdown while the slot's timer runs.
  void Update() override;
  void OnMessage(std::string_view message) override;

  /// Redraws from the slot record (the menu calls it each time it fills its buttons).
  void SetButton();
  void ChestChanged();
  /// Minutes from now to the slot's opening time; negative once it has passed.
  double AvailableInMinutes() const;
  /// Opens a ready chest for free, offers the gem opening while any timer runs, or starts this
  /// slot's timer.
  void TryToOpenChest(int index);

  State state() const { return m_state; }
  /// The status line last drawn (empty text while the slot is empty).
  std::string statusText() const;
  bool priceShown() const;
  std::string priceText() const;

 private:
  /// The waiting chest's text for the device in use: a tap, a click, Enter or the pad's A.
  static const char* UnlockTextKey();
  void SetChest();

  void ShowReadyGlow(bool shown);

  std::vector<std::string> m_chestSprites{"ui/chest_tutorial", "ui/chest_level1", "ui/chest_level2"};
  std::vector<std::string> m_readySprites;
  engine::SceneRef<engine::Button> button{this, "button"};
  engine::SceneRef<engine::Text> emptyText{this, "emptyText"};
  engine::SceneRef<engine::Text> availableTimeText{this, "availableTimeText"};
  engine::SceneRef<engine::Image> chestImage{this, "chestImage"};
  engine::SceneRef<engine::GameObject> priceBox{this, "priceBox"};
  engine::SceneRef<engine::Text> openChestCost{this, "openChestCost"};
  engine::SceneRef<engine::GameObject> readyGlow{this, "readyGlow"};
  State m_state = State::Empty;
  Notification::Handle m_subscription = 0;
};
