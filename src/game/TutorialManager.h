// Keeps the tutorial's progress (card, section, whether the shooting section repeats) and
// places its hand-made sections; one in the game scene.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneRef.h"
#include "engine/render/Sprite.h"
#include "ui/TutorialGamePanel.h"

/// Scene fields: "tutorialPanel" (path of the TutorialGamePanel object from the scene root),
/// "sectionNames" (section resources, in playing order), "sectionSprites" (card icons: 0-3 for
/// the steps, 4 for the end card).
class TutorialManager : public engine::Component {
 public:
  static inline TutorialManager* instance = nullptr;
  /// The card being shown: 0 the first card, 1..4 the sections' cards.
  static inline int tutorialStep = 0;
  /// The shooting section must be played again (cleared when a moving lantern breaks).
  static inline bool shurikenRepeat = true;
  /// Every static of the tutorial back to how the process starts (tests, between two of them).
  static void ResetProcessState();

  engine::SceneRef<TutorialGamePanel> tutorialPanel{this, "tutorialPanel", "Scene/Canvas/TutorialGamePanel",
                                                    engine::RefNeed::Required, engine::RefFrom::Scene};
  std::vector<std::string> sectionNames;
  std::vector<const engine::Sprite*> sectionSprites;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  /// Begins the tutorial on the first card; the caller has frozen the game and pushed the panel.
  static void StartTutorialSequence();
  /// Advances to the next card (or the end card); called by the first card's start control and
  /// by TutorialWin.
  static void StartNextTutorial();
  static void ResetTutorial(std::string_view sectionName);
  /// Restarts the current section with full health and no gold; play goes on at once.
  static void ResetTutorial();
  /// Places one section at nextGroundPos.x (and y = -1), then moves nextGroundPos past it.
  static void LoadTutorial(std::string_view sectionName);
  static void SetEndMessage();
  static void PlaySwipeUp();
  static void PlaySwipeDoubleUp();
  static void PlaySwipeDown();
  static void PlayShootTap();

  static int currentSection() { return m_currentSection; }
  static const std::string& sectionName() { return s_sectionName; }
  static engine::Vec2 nextGroundPosition() { return nextGroundPos; }
  /// The tutorial's part of the run report: its card, its section and the prompts as shown.
  static nlohmann::json Report();

 private:
  /// Writes the card's subtitle, message and icon for tutorialStep (nothing for other steps).
  static void FillCard();
  static const engine::Sprite* SectionSprite(int index);

  static inline int m_currentSection = 0;
  static inline std::string s_sectionName;
  static inline engine::Vec2 nextGroundPos{0.0f, 0.0f};
  static inline std::vector<std::uint8_t> sectionBytes;

  std::vector<std::string> m_spriteNames;
};
