// The tweening engine: runs every tween of the scene on game or real time, on the frame or on
// the physics step. One instance per scene; Tween's factory functions use it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;

/// Transform and value tweens advance in FrameTweens (after per-frame hooks and routines);
/// physics tweens advance in FixedTweens, before each physics step, on the fixed step.
/// Tween records are pooled: once the pool has grown to the scene's peak, starting and
/// running tweens allocates only what the callbacks' captures need, and a frame with no new
/// tweens allocates nothing. Callbacks may start and stop tweens; new tweens first advance in
/// the next pass.
class TweenEngine final : public WorldSystem {
 public:
  /// Joins the world's frame and becomes the instance.
  explicit TweenEngine(World& world);
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;
  ~TweenEngine() override;

  /// The live engine, or nullptr before one was made.
  static TweenEngine* instance();

  World& world() const { return *m_world; }

  TweenHandle Position(Transform& target, Vec2 to, float duration);
  TweenHandle LocalPosition(Transform& target, Vec2 to, float duration);
  TweenHandle Scale(Transform& target, Vec2 to, float duration);
  /// World z rotation in degrees.
  TweenHandle Rotation(Transform& target, float toDegrees, float duration);
  TweenHandle LocalRotation(Transform& target, float toDegrees, float duration);
  TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue);
  TweenHandle Value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> onValue);
  TweenHandle Value(Color from, Color to, float duration, std::function<void(Color)> onValue);
  /// A body's position on the physics step: `get` reads the start position when the delay is
  /// over, `set` moves the body each step. Tied to `body`'s object.
  TweenHandle PhysicsPosition(GameObject& body, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                              float duration);
  /// Any float of a body (its rotation angle) on the physics step, like PhysicsPosition.
  TweenHandle PhysicsValue(GameObject& body, std::function<float()> get, std::function<void(float)> set, float to,
                           float duration);

  /// Stops every tween tied to this object (no callbacks).
  void StopTweensOf(const GameObject& object);
  /// Tweens waiting or running.
  int activeCount() const;
  /// Records the pool holds (live and free); for checks that the pool stops growing.
  size_t pooledRecords() const { return m_records.size(); }

  void FixedTweens(float dt) override;
  void FrameTweens() override;
  void ObjectReleased(GameObject& object) override;

 private:
  friend class TweenHandle;

  enum class Kind : std::uint8_t {
    Position,
    LocalPosition,
    Scale,
    Rotation,
    LocalRotation,
    Float,
    Vec2,
    Color,
    BodyPosition,
    BodyFloat
  };
  enum class State : std::uint8_t { Free, Waiting, Running, Ended };

  struct Record {
    std::uint64_t serial = 0;
    Kind kind = Kind::Float;
    State state = State::Free;
    LoopType loopType = LoopType::None;
    bool fixedStep = false;
    bool ignoreTimeScale = false;
    bool relative = false;
    bool reversed = false;
    bool hasTarget = false;
    ObjectId target;
    float delayLeft = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;
    int loopsLeft = 0;
    float from[4] = {};
    float to[4] = {};
    Ease::Function ease = &Ease::Linear;
    std::function<float(float)> customEase;
    std::function<void(float)> setFloat;
    std::function<void(Vec2)> setVec2;
    std::function<void(Color)> setColor;
    std::function<float()> getFloat;
    std::function<Vec2()> getVec2;
    std::function<void()> onComplete;
    std::function<void()> onLoop;
  };

  Record* Find(const TweenHandle& handle);
  TweenHandle Create(Kind kind, const GameObject* target, float duration, Record*& out);
  TweenHandle CreateOnTransform(Kind kind, Transform& target, const float* to, float duration);
  void Advance(bool fixedStep, float scaledDt, float realDt);
  void Step(Record& r, float dt);
  GameObject* LiveTarget(const Record& r) const;
  void Begin(Record& r, GameObject* target);
  void Apply(Record& r, float legProgress, GameObject* target);
  void Finish(Record& r, GameObject* target);
  void StopRecord(Record& r, bool complete);
  bool FinalReversed(const Record& r) const;
  void Release(std::uint32_t slot);
  void MergeAndSweep();

  World* m_world;
  std::deque<Record> m_records;  // stable addresses: callbacks may add records mid-pass
  std::vector<std::uint32_t> m_free;
  std::vector<std::uint32_t> m_active;   // advanced in order of creation
  std::vector<std::uint32_t> m_pending;  // made during a pass; join after it
  bool m_advancing = false;
  TweenEngine* m_previous = nullptr;
};

}  // namespace engine
