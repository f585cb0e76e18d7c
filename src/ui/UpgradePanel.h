// The upgrade screen: the five upgrades bought with gold, the shuriken list, and the two ways
// out (back to the menu after coming from it, or on after a run or a chest).
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "progress/Notification.h"
#include "ui/LoadShurikenButtons.h"
#include "ui/UIPanel.h"
#include "ui/UpgradeAnimation.h"
#include "ui/UpgradeButton.h"

/// Template fields (paths below this object): "shurikenButton", "slideButton", "healthButton",
/// "pickupSeekerButton", "pickupMagnetButton" (rows), "exitButton", "nextButton" (the two
/// leave controls), "buttonLoader" (the shuriken list), "upgradeAnimation". Messages: the five
/// Increment* and Show*Help operations by name, and "Exit" / "Next" (both leave to the menu).
class UpgradePanel : public UIPanel {
 public:
  engine::SceneRef<UpgradeButton> shurikenButton{this, "shurikenButton"};
  engine::SceneRef<UpgradeButton> slideButton{this, "slideButton"};
  engine::SceneRef<UpgradeButton> healthButton{this, "healthButton"};
  engine::SceneRef<UpgradeButton> pickupSeekerButton{this, "pickupSeekerButton"};
  engine::SceneRef<UpgradeButton> pickupMagnetButton{this, "pickupMagnetButton"};
  engine::SceneRef<engine::GameObject> exitButton{this, "exitButton"};
  engine::SceneRef<engine::GameObject> nextButton{this, "nextButton"};
  engine::SceneRef<LoadShurikenButtons> buttonLoader{this, "buttonLoader"};
  engine::SceneRef<UpgradeAnimation> upgradeAnimation{this, "upgradeAnimation"};

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnMessage(std::string_view message) override;
  bool BackButtonPressed() override;

  /// Called by GameManager after pushing the screen. shurikenID -1 centres the design in use
  /// without a badge; any other id centres that design and marks it new. The exit control shows
  /// only when not fromGame, the next control only when fromGame.
  void EnterFromGame(bool fromGame, int shurikenID);

  /// Buy one level; nothing at all happens at the maximum or when the gold is short.
  void IncrementShurikenLevel();
  void IncrementSlideLevel();
  void IncrementHealthLevel();
  void IncrementSeekerPickup();
  void IncrementMagnetPickup();

  void ShowShurikenHelp();
  void ShowSlideHelp();
  void ShowHealthHelp();
  void ShowSeekerHelp();
  void ShowMagnetHelp();

  /// Redraws the five rows from PlayerStats.
  void UpdateAllButtons();

 private:
  /// Index into the upgrade table: 0 shuriken, 1 slide, 2 health, 3 seeker, 4 magnet.
  void Buy(int upgrade);
  UpgradeButton* Row(int upgrade) const;
  void ShowHelp(const char* titleKey, const char* helpKey);
  void Unsubscribe();

  Notification::Handle m_coinGemHandle = 0;
};
