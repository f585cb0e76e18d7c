// The main menu's endless-mode button: open from experience level 1, with its best score, and a
// label that hops on real time until endless mode has been scored.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

/// Template fields: "endlessButton" (default: this object), "highscoreText", "notAvailableText",
/// "endlessText" (paths below this object), "floorHeight" (0), "sleepThreshold" (1.1),
/// "bounceCooef" (0.8), "gravity" (-117.6). UI units and seconds.
class EndlessButton : public engine::Component {
 public:
  float floorHeight = 0.0f;
  float sleepThreshold = 1.1f;
  float bounceCooef = 0.8f;
  float gravity = -117.6f;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Update() override;

  void SetAvailable(bool available, int highscore);
  /// One step of the label hop over `dt` real seconds (skipped above 0.1 s).
  void Hop(float dt);

  bool bounceText() const { return m_bounceText; }
  engine::Vec2 velocity() const { return m_velocity; }

 private:
  engine::SceneRef<engine::Button> m_button{this, "endlessButton"};
  engine::SceneRef<engine::Text> m_highscoreText{this, "highscoreText"};
  engine::SceneRef<engine::Text> m_notAvailableText{this, "notAvailableText"};
  engine::SceneRef<engine::RectTransform> m_endlessText{this, "endlessText"};
  engine::Vec2 m_endlessTextStartPos{};
  bool m_bounceText = false;
  engine::Vec2 m_velocity{0.0f, 30.0f};
};
