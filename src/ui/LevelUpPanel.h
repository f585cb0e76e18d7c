// The level-up screen: the new level and the gems it paid, with the collect control shown once
// the intro animation has played. It does not answer the back key.
#pragma once

#include <string>

#include "ui/UIPanel.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class UISpriteAnimation;

class LevelUpPanel : public UIPanel {
 public:
  /// Template fields name descendants: "gemImage", "numberText", "nextButton",
  /// "levelUpNumberText", "spriteAnimationIntro" (an object with a UISpriteAnimation).
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  /// Subscribes ShowCollectButton to the intro animation's end; OnDisable unsubscribes.
  void OnEnable() override;
  void OnDisable() override;
  /// The collect control sends "PlayOutro".
  void OnMessage(std::string_view message) override;

  using UIPanel::ShowPanel;
  void ShowPanel(int gemAmount);
  void ShowCollectButton();
  /// Hides the collect control and closes the screen (to the upgrade screen or the menu).
  void PlayOutro();
  bool collectShowing() const;

 private:
  void CloseLevelUp();

  engine::Image* gemImage = nullptr;
  engine::Text* numberText = nullptr;
  engine::GameObject* nextButton = nullptr;
  engine::Text* levelUpNumberText = nullptr;
  UISpriteAnimation* spriteAnimationIntro = nullptr;
  int m_listener = 0;
  std::string m_names[5] = {"Gem", "GemsText", "CollectButton", "LevelNumber", "Intro"};
};
