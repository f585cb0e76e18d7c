// The level-up screen: the new level and the gems it paid, with the collect control shown once
// the intro animation has played. It does not answer the back key.
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/UISpriteAnimation.h"
#include "ui/UIPanel.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class LevelUpPanel : public UIPanel {
 public:
  /// Template fields name descendants: "gemImage", "numberText", "nextButton",
  /// "levelUpNumberText", "spriteAnimationIntro" (an object with a UISpriteAnimation).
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

  engine::SceneRef<engine::Image> gemImage{this, "gemImage", "Gem", engine::RefNeed::Required,
                                           engine::RefFrom::Descendant};
  engine::SceneRef<engine::Text> numberText{this, "numberText", "GemsText", engine::RefNeed::Required,
                                            engine::RefFrom::Descendant};
  engine::SceneRef<engine::GameObject> nextButton{this, "nextButton", "CollectButton", engine::RefNeed::Required,
                                                  engine::RefFrom::Descendant};
  engine::SceneRef<engine::Text> levelUpNumberText{this, "levelUpNumberText", "LevelNumber", engine::RefNeed::Required,
                                                   engine::RefFrom::Descendant};
  engine::SceneRef<UISpriteAnimation> spriteAnimationIntro{this, "spriteAnimationIntro", "Intro",
                                                           engine::RefNeed::Required, engine::RefFrom::Descendant};
  int m_listener = 0;
};
