// The orthographic camera the world is drawn through, with its shake on game time.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

/// Template fields: "orthographicSize" (half the visible height in world units),
/// "backgroundColor". The view is centred on the object's position plus the shake offset.
/// Screen points are pixels with the origin at the bottom-left, y up.
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  /// The first enabled camera (the one the Renderer draws through), or nullptr.
  static Camera* main();

  void Deserialize(const Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Advances the shake; runs after other after-frame hooks so followers have moved.
  void LateUpdate() override;
  int ExecutionOrder() const override { return 10000; }

  float orthographicSize() const { return m_orthographicSize; }
  void SetOrthographicSize(float size);
  Color backgroundColor() const { return m_backgroundColor; }
  void SetBackgroundColor(Color c) { m_backgroundColor = c; }

  int pixelWidth() const;
  int pixelHeight() const;
  /// Width ÷ height of the screen.
  float aspect() const;
  /// Screen pixels per world unit.
  float pixelsPerWorldUnit() const;

  /// Where the view is centred this frame: the camera's position plus the shake offset.
  Vec2 viewPosition() const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  /// The world rectangle in view.
  Rect viewRect() const;

  /// Jitters the view by up to range world units on each axis for duration seconds of game
  /// time. While the game is frozen (time scale 0) the view holds still and the shake waits.
  /// A new shake replaces a running one. Ignored while shaking is switched off.
  void Shake(float range, float duration);
  bool isShaking() const { return m_shakeRemaining > 0.0f; }
  Vec2 shakeOffset() const { return m_shakeOffset; }
  /// The player's setting; switching off stops any running shake at the next update.
  static void SetShakeEnabled(bool enabled);
  static bool shakeEnabled();

 private:
  void Unlist();
  float m_orthographicSize = 1.2f;
  Color m_backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
  float m_shakeRange = 0.0f;
  float m_shakeRemaining = 0.0f;
  Vec2 m_shakeOffset{};
  // Its own generator, so shaking never changes the draws of the game's seeded random.
  RandomGenerator m_shakeRandom{12345u};
  bool m_listed = false;
};

}  // namespace engine
