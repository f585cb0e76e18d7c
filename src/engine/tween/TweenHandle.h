// A reference to a running tween: configures it after creation, stops it, and reads as
// inactive once the tween has ended, was stopped or lost its target.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class GameObject;

/// A plain value; copying it copies the reference. Every call is safe on a default-made handle,
/// after the tween ended, after its target was destroyed and after the tween engine is gone:
/// setters then do nothing and IsActive() is false. Setters take effect on the next tween step,
/// so set them right after creating the tween.
class TweenHandle {
 public:
  TweenHandle() = default;

  /// The tween is waiting for its delay or running.
  bool IsActive() const;
  /// Ends the tween now. With complete, the target takes the tween's final value and the
  /// completion callback runs; without, the target stays where it is and no callback runs.
  void Stop(bool complete = false);

  /// Seconds before the tween starts moving; the start value is read when the delay is over.
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetEase(Ease::Function ease);
  TweenHandle& SetEase(Ease::Curve curve, Ease::Mode mode);
  /// A custom curve (an animation curve): progress 0..1 in, eased progress out.
  TweenHandle& SetEase(std::function<float(float)> curve);
  /// After the first play the tween repeats `loops` more times (-1: for ever). Every repeat
  /// uses one loop: with PingPong each reversal is one loop, so PingPong with 1 loop goes
  /// to the target and back once, and with 2 loops ends at the target again. LoopType::None
  /// plays once whatever the count.
  TweenHandle& SetLoops(LoopType type, int loops);
  /// Runs on real time: moves while the game is frozen (time scale 0).
  TweenHandle& SetIgnoreTimeScale(bool ignore);
  /// The target value is an offset from the start value.
  TweenHandle& SetRelative(bool relative);
  /// Ties a value tween to an object: it stops (without callbacks) when the object is
  /// destroyed or deactivated. Transform and body tweens are tied to their object already.
  TweenHandle& SetTarget(const GameObject& target);
  /// Called once when the tween reaches its end (or is stopped with complete).
  TweenHandle& OnComplete(std::function<void()> callback);
  /// Called at every restart or reversal.
  TweenHandle& OnLoop(std::function<void()> callback);

  /// Non-zero for a handle that was given a tween; unique for the process.
  std::uint64_t id() const { return m_serial; }
  bool operator==(const TweenHandle&) const = default;

 private:
  friend class TweenEngine;
  TweenHandle(std::uint32_t slot, std::uint64_t serial) : m_slot(slot), m_serial(serial) {}
  std::uint32_t m_slot = 0;
  std::uint64_t m_serial = 0;
};

}  // namespace engine
