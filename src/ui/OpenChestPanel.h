// The chest reveal: the chest shakes and opens for one real second, then the reward it paid
// shows (gold or gems with their amount, or a new shuriken's picture and name) with the collect
// control. The back key collects like the collect control, also while the chest still opens.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/UISpriteAnimation.h"
#include "progress/CHEST_REWARD.h"
#include "progress/ChestAwardType.h"
#include "ui/TweenVisibleBase.h"
#include "ui/UIPanel.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

/// Template fields name descendants (first match by name): "goldImage", "gemImage",
/// "shurikenImage", "numberText", "nextButton" (the collect control), "spriteAnimation" (an
/// object with a UISpriteAnimation: the chest), "newShurikenText", "shurikenNameText", "glow"
/// (shown behind the reward), "rewardTween" (an object with a TweenVisible, shown when the
/// reward appears), "chestTween" (an object with a TweenVisible, shown when the reward appears;
/// default: the chest's own). "chestAnimations": the opening animations of CHEST_TUTORIAL, CHEST_LEVEL_1
/// and CHEST_LEVEL_2 ("Animations/NAME"); "revealSeconds" (default 1). Messages:
/// "CollectButtonPressed".
class OpenChestPanel : public UIPanel {
 public:
  /// Set by GameManager::OpenChestButton.
  CHEST_REWARD chestReward = COINS_10;
  int shurikenID = -1;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  /// Mutes the music for the reveal, remembering whether it was muted already; OnDisable puts
  /// that back.
  void OnEnable() override;
  void OnDisable() override;
  /// Counts real time and shows the reward once the chest has opened.
  void Update() override;
  void OnMessage(std::string_view message) override;
  bool BackButtonPressed() override;

  /// Which chest is opening (its animation); call before SetChestReward.
  void SetChestType(ChestAwardType type);
  /// Hides the reward and starts the chest's opening.
  void SetChestReward(CHEST_REWARD reward, int shuriken);
  /// Leaves for the upgrade screen (a new shuriken, centred and marked new) or the main menu.
  void CollectButtonPressed();

  bool revealed() const { return m_revealed; }
  /// What the reveal shows: the number, the shuriken's name, and which picture.
  std::string numberShown() const;
  std::string shurikenNameShown() const;
  std::string pictureShown() const;
  /// The text key of a shuriken design's name ("SHURIKEN_STAR" for "shuriken_star").
  static std::string ShurikenNameKey(int shurikenID);

 private:
  void ShowReward();

  std::vector<std::string> m_chestAnimations{"ui_chest_tutorial_opening", "ui_chest_level1_opening",
                                             "ui_chest_level2_opening"};
  float m_revealSeconds = 1.0f;

  engine::SceneRef<engine::Image> goldImage{this, "goldImage", "Gold", engine::RefNeed::Required,
                                            engine::RefFrom::Descendant};
  engine::SceneRef<engine::Image> gemImage{this, "gemImage", "Gem", engine::RefNeed::Required,
                                           engine::RefFrom::Descendant};
  engine::SceneRef<engine::Image> shurikenImage{this, "shurikenImage", "Shuriken", engine::RefNeed::Required,
                                                engine::RefFrom::Descendant};
  engine::SceneRef<engine::Text> numberText{this, "numberText", "Number", engine::RefNeed::Required,
                                            engine::RefFrom::Descendant};
  engine::SceneRef<engine::Text> newShurikenText{this, "newShurikenText", "NewShuriken", engine::RefNeed::Required,
                                                 engine::RefFrom::Descendant};
  engine::SceneRef<engine::Text> shurikenNameText{this, "shurikenNameText", "ShurikenName", engine::RefNeed::Required,
                                                  engine::RefFrom::Descendant};
  engine::SceneRef<engine::GameObject> nextButton{this, "nextButton", "CollectButton", engine::RefNeed::Required,
                                                  engine::RefFrom::Descendant};
  engine::SceneRef<engine::GameObject> glow{this, "glow", "Glow", engine::RefNeed::Required,
                                            engine::RefFrom::Descendant};
  engine::SceneRef<UISpriteAnimation> spriteAnimation{this, "spriteAnimation", "Chest", engine::RefNeed::Required,
                                                      engine::RefFrom::Descendant};
  engine::SceneRef<TweenVisibleBase> rewardTween{this, "rewardTween", "Reward", engine::RefNeed::Required,
                                                 engine::RefFrom::Descendant};
  // The chest's slide aside for the reward: "chestTween" when set, else the chest's own tween.
  engine::SceneRef<TweenVisibleBase> m_chestTween{this, "chestTween", "", engine::RefNeed::Optional,
                                                  engine::RefFrom::Descendant};
  TweenVisibleBase* chestTween = nullptr;

  ChestAwardType m_chestType = CHEST_LEVEL_1;
  float m_time = 0.0f;
  bool m_opening = false;
  bool m_revealed = false;
  bool musicMuted = false;
  bool m_mutedHere = false;
};
