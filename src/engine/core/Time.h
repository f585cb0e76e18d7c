// Frame clock the engine hands to game code. Game code never reads the wall clock for play.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  /// Length of one physics step in scaled seconds.
  static constexpr float kFixedDeltaTime = 0.02f;
  /// Longest unscaled frame the loop accepts; a longer stall is clamped to this.
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;

  /// Scaled seconds of this frame; inside a fixed step, the fixed step length.
  static float deltaTime;
  /// Real seconds of this frame (clamped to kMaxFrameTime).
  static float unscaledDeltaTime;
  static float timeScale;
  /// Scaled seconds since start (advances in whole fixed steps inside fixed-step hooks).
  static double time;
  /// Real seconds since start.
  static double unscaledTime;
  /// Scaled seconds up to the last completed fixed step.
  static double fixedTime;
  static std::int64_t frameCount;
  /// True while fixed-step hooks and physics run.
  static bool inFixedStep;

  static void Reset();
};

}  // namespace engine
