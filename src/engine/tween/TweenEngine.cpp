/*
 * Runs tweens from pooled records that are addressed by slot number. A factory function fills a
 * Waiting record; FixedTweens and FrameTweens then run Advance, which steps the records belonging
 * to its clock. Step counts down the delay, reads the start value through Begin, writes values
 * through Apply and ends in Finish. Stopping or finishing only marks a record Ended; MergeAndSweep
 * later returns it to the free list and lets in tweens made during the pass.
 */
#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
TweenEngine* g_instance = nullptr;
// Starts at 1 because 0 marks a free record. The counter is shared by all engines, so a handle
// from one engine doesn't match a record of another.
std::uint64_t g_nextSerial = 1;
}  // namespace

// The instance being replaced is remembered first, so the destructor can put it back.
TweenEngine::TweenEngine(World& world) : m_world(&world), m_previous(g_instance) {
  g_instance = this;
  m_free.reserve(256);
  m_active.reserve(256);
  m_pending.reserve(64);
  m_world->AddSystem(this);
}

TweenEngine::~TweenEngine() {
  m_world->RemoveSystem(this);
  if (g_instance == this) g_instance = m_previous;
}

TweenEngine* TweenEngine::instance() { return g_instance; }

// Slots are reused, so the serial must match as well as the slot. An Ended record counts as not
// found, which makes a handle inactive at once, even before the sweep frees its slot.
TweenEngine::Record* TweenEngine::Find(const TweenHandle& handle) {
  if (handle.m_serial == 0 || handle.m_slot >= m_records.size()) return nullptr;
  Record& r = m_records[handle.m_slot];
  if (r.serial != handle.m_serial || (r.state != State::Waiting && r.state != State::Running)) return nullptr;
  return &r;
}

// Leaves `out` null when the target is refused. Only calls with a target can be refused, so the
// Value functions use the record without a check while the others test it first.
TweenHandle TweenEngine::Create(Kind kind, const GameObject* target, float duration, Record*& out) {
  out = nullptr;
  if (target && (&target->world() != m_world || target->destroyed())) {
    Log::Errorf("tween not started: object '{}' is {}", target->name(),
                target->destroyed() ? "destroyed" : "not in the tween engine's scene");
    return {};
  }
  std::uint32_t slot;
  if (!m_free.empty()) {
    slot = m_free.back();
    m_free.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(m_records.size());
    m_records.emplace_back();
  }
  Record& r = m_records[slot];
  // A reused record still holds its last tween's settings, so each plain field is set again here.
  // The callbacks need no reset because Release has already cleared them.
  r.serial = g_nextSerial++;
  r.kind = kind;
  r.state = State::Waiting;
  r.loopType = LoopType::None;
  r.fixedStep = kind == Kind::BodyPosition || kind == Kind::BodyFloat;
  r.ignoreTimeScale = false;
  r.relative = false;
  r.reversed = false;
  r.hasTarget = target != nullptr;
  r.target = target ? target->id() : ObjectId{};
  r.delayLeft = 0.0f;
  // A negative duration becomes 0, which makes the tween jump to its end value on its first step
  // after the delay.
  r.duration = std::max(0.0f, duration);
  r.elapsed = 0.0f;
  r.loopsLeft = 0;
  // All four components are cleared because Begin and Apply work on all four, whatever the kind
  // uses.
  std::fill(std::begin(r.from), std::end(r.from), 0.0f);
  std::fill(std::begin(r.to), std::end(r.to), 0.0f);
  r.ease = &Ease::Linear;
  (m_advancing ? m_pending : m_active).push_back(slot);
  out = &r;
  return TweenHandle(slot, r.serial);
}

// `to` must point at two floats; the rotation callers pad theirs with 0. Only the end value is
// stored, as the start is read in Begin.
TweenHandle TweenEngine::CreateOnTransform(Kind kind, Transform& target, const float* to, float duration) {
  Record* r = nullptr;
  TweenHandle h = Create(kind, &target.gameObject(), duration, r);
  if (r) std::copy(to, to + 2, r->to);
  return h;
}

TweenHandle TweenEngine::Position(Transform& target, Vec2 to, float duration) {
  const float v[2] = {to.x, to.y};
  return CreateOnTransform(Kind::Position, target, v, duration);
}

TweenHandle TweenEngine::LocalPosition(Transform& target, Vec2 to, float duration) {
  const float v[2] = {to.x, to.y};
  return CreateOnTransform(Kind::LocalPosition, target, v, duration);
}

TweenHandle TweenEngine::Scale(Transform& target, Vec2 to, float duration) {
  const float v[2] = {to.x, to.y};
  return CreateOnTransform(Kind::Scale, target, v, duration);
}

TweenHandle TweenEngine::Rotation(Transform& target, float toDegrees, float duration) {
  // Angles are blended as plain numbers, without choosing the shorter way round: from a start of
  // 350 to a target of 10 the object turns back through 340 degrees.
  const float v[2] = {toDegrees, 0.0f};
  return CreateOnTransform(Kind::Rotation, target, v, duration);
}

TweenHandle TweenEngine::LocalRotation(Transform& target, float toDegrees, float duration) {
  const float v[2] = {toDegrees, 0.0f};
  return CreateOnTransform(Kind::LocalRotation, target, v, duration);
}

TweenHandle TweenEngine::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  Record* r = nullptr;
  TweenHandle h = Create(Kind::Float, nullptr, duration, r);
  // The start value is known already, so Begin leaves it alone. With SetRelative, from 2 and to 3
  // ends at 5.
  r->from[0] = from;
  r->to[0] = to;
  r->setFloat = std::move(onValue);
  return h;
}

TweenHandle TweenEngine::Value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> onValue) {
  Record* r = nullptr;
  TweenHandle h = Create(Kind::Vec2, nullptr, duration, r);
  r->from[0] = from.x;
  r->from[1] = from.y;
  r->to[0] = to.x;
  r->to[1] = to.y;
  r->setVec2 = std::move(onValue);
  return h;
}

TweenHandle TweenEngine::Value(Color from, Color to, float duration, std::function<void(Color)> onValue) {
  Record* r = nullptr;
  TweenHandle h = Create(Kind::Color, nullptr, duration, r);
  const float f[4] = {from.r, from.g, from.b, from.a};
  const float t[4] = {to.r, to.g, to.b, to.a};
  std::copy(f, f + 4, r->from);
  std::copy(t, t + 4, r->to);
  r->setColor = std::move(onValue);
  return h;
}

TweenHandle TweenEngine::PhysicsPosition(GameObject& body, std::function<Vec2()> get, std::function<void(Vec2)> set,
                                         Vec2 to, float duration) {
  Record* r = nullptr;
  TweenHandle h = Create(Kind::BodyPosition, &body, duration, r);
  if (!r) return h;
  r->to[0] = to.x;
  r->to[1] = to.y;
  r->getVec2 = std::move(get);
  r->setVec2 = std::move(set);
  return h;
}

TweenHandle TweenEngine::PhysicsValue(GameObject& body, std::function<float()> get, std::function<void(float)> set,
                                      float to, float duration) {
  Record* r = nullptr;
  TweenHandle h = Create(Kind::BodyFloat, &body, duration, r);
  if (!r) return h;
  r->to[0] = to;
  r->getFloat = std::move(get);
  r->setFloat = std::move(set);
  return h;
}

void TweenEngine::StopTweensOf(const GameObject& object) {
  for (Record& r : m_records)
    if (r.hasTarget && r.target == object.id() && (r.state == State::Waiting || r.state == State::Running))
      r.state = State::Ended;
  // During a pass Advance is walking m_active by index, so the list must not shrink; the sweep at
  // the end of that pass collects these records.
  if (!m_advancing) MergeAndSweep();
}

int TweenEngine::activeCount() const {
  int n = 0;
  for (const Record& r : m_records) n += (r.state == State::Waiting || r.state == State::Running) ? 1 : 0;
  return n;
}

// Scaled and real time are the same here, so ignoring the time scale makes no difference to
// physics tweens.
void TweenEngine::FixedTweens(float dt) { Advance(true, dt, dt); }

void TweenEngine::FrameTweens() { Advance(false, Time::deltaTime, Time::unscaledDeltaTime); }

void TweenEngine::ObjectReleased(GameObject& object) {
  // Release leaves the old target id in the record, so the state test is what keeps free records
  // out.
  for (Record& r : m_records)
    if (r.hasTarget && r.target == object.id() && r.state != State::Free) r.state = State::Ended;
}

void TweenEngine::Advance(bool fixedStep, float scaledDt, float realDt) {
  m_advancing = true;
  // Index loop: records started by callbacks wait in m_pending, so m_active keeps its size.
  const size_t n = m_active.size();
  for (size_t i = 0; i < n; ++i) {
    Record& r = m_records[m_active[i]];
    // Skips tweens of the other clock and those a callback ended earlier in this pass.
    if (r.fixedStep != fixedStep || (r.state != State::Waiting && r.state != State::Running)) continue;
    Step(r, r.ignoreTimeScale ? realDt : scaledDt);
  }
  m_advancing = false;
  // Sweeping waits until the pass is over because Release clears a record's callbacks, and one of
  // them may be the function now running.
  MergeAndSweep();
}

// The id is resolved again on each use, so no object pointer is kept between steps. An inactive
// object counts as gone: deactivating it ends the tween for good and doesn't pause it.
GameObject* TweenEngine::LiveTarget(const Record& r) const {
  GameObject* go = m_world->Get(r.target);
  if (!go || go->destroyed() || !go->activeInHierarchy()) return nullptr;
  return go;
}

void TweenEngine::Step(Record& r, float dt) {
  GameObject* target = nullptr;
  if (r.hasTarget) {
    target = LiveTarget(r);
    if (!target) {
      r.state = State::Ended;  // the object went away: the tween ends silently
      return;
    }
  }
  if (r.state == State::Waiting) {
    r.delayLeft -= dt;
    if (r.delayLeft > 0.0f) return;
    // Time left over after the delay goes into the tween: with 0.01 s of delay left and a step of
    // 0.02 s, the tween starts 0.01 s in.
    dt = -r.delayLeft;
    r.delayLeft = 0.0f;
    Begin(r, target);
    r.state = State::Running;
  }
  // Must come before the loop and the division below: with zero duration an endless tween would
  // never leave the loop. Loops are not played out and onLoop isn't called.
  if (r.duration <= 0.0f) {
    Finish(r, target);
    return;
  }
  r.elapsed += dt;
  // Steps of 0.02 s add up to a hair under a whole number of steps; a tween that lasts ten
  // fixed steps must end on the tenth.
  constexpr float kEndTolerance = 1e-5f;
  // One long step can pass several legs. With duration 0.5, three loops left and a step of 1.2
  // from the start, elapsed drops to 0.7 and then 0.2, onLoop runs twice, one loop is left and the
  // leg stands at 0.4.
  while (r.elapsed + kEndTolerance >= r.duration) {
    if (r.loopsLeft == 0) {
      Finish(r, target);
      return;
    }
    // An endless tween holds -1, which is not counted down.
    if (r.loopsLeft > 0) --r.loopsLeft;
    // The tolerance lets a leg end slightly early, when the subtraction would give a tiny negative
    // time.
    r.elapsed = std::max(0.0f, r.elapsed - r.duration);
    if (r.loopType == LoopType::PingPong) r.reversed = !r.reversed;
    if (r.onLoop) {
      r.onLoop();
      if (r.state != State::Running) return;  // the callback stopped it
      // The callback may have destroyed or deactivated the object, so it is looked up again before
      // Apply uses it.
      if (r.hasTarget && !(target = LiveTarget(r))) {
        r.state = State::Ended;
        return;
      }
    }
  }
  Apply(r, r.elapsed / r.duration, target);
}

// Reads the start when the delay is over, so movement during the delay is taken into account.
// Transform kinds need a non-null target.
void TweenEngine::Begin(Record& r, GameObject* target) {
  float start[2] = {0.0f, 0.0f};
  bool readStart = true;
  switch (r.kind) {
    case Kind::Position: {
      Vec2 p = target->transform().position();
      start[0] = p.x, start[1] = p.y;
      break;
    }
    case Kind::LocalPosition: {
      Vec2 p = target->transform().localPosition();
      start[0] = p.x, start[1] = p.y;
      break;
    }
    case Kind::Scale: {
      Vec2 s = target->transform().localScale();
      start[0] = s.x, start[1] = s.y;
      break;
    }
    case Kind::Rotation:
      start[0] = target->transform().rotation();
      break;
    case Kind::LocalRotation:
      start[0] = target->transform().localRotation();
      break;
    case Kind::BodyPosition: {
      Vec2 p = r.getVec2 ? r.getVec2() : Vec2{};
      start[0] = p.x, start[1] = p.y;
      break;
    }
    case Kind::BodyFloat:
      start[0] = r.getFloat ? r.getFloat() : 0.0f;
      break;
    default:
      readStart = false;
      break;
  }
  if (readStart) std::copy(start, start + 2, r.from);
  // Turns an offset into an absolute end value: start (1, 2) with offset (3, 0) ends at (4, 2).
  // This changes `to`, so it must happen once per tween.
  if (r.relative)
    for (int i = 0; i < 4; ++i) r.to[i] += r.from[i];
}

void TweenEngine::Apply(Record& r, float legProgress, GameObject* target) {
  // A reversed leg runs the curve backwards, so the way back retraces the way out: at a quarter of
  // the leg, p is 0.75.
  const float p = r.reversed ? 1.0f - legProgress : legProgress;
  // A custom curve wins over the built-in one. The result isn't clamped, which lets overshooting
  // curves go past the end value.
  const float e = r.customEase ? r.customEase(p) : r.ease(p);
  float v[4];
  for (int i = 0; i < 4; ++i) v[i] = r.from[i] + (r.to[i] - r.from[i]) * e;
  switch (r.kind) {
    case Kind::Position:
      target->transform().SetPosition({v[0], v[1]});
      break;
    case Kind::LocalPosition:
      target->transform().SetLocalPosition({v[0], v[1]});
      break;
    case Kind::Scale:
      target->transform().SetLocalScale({v[0], v[1]});
      break;
    case Kind::Rotation:
      target->transform().SetRotation(v[0]);
      break;
    case Kind::LocalRotation:
      target->transform().SetLocalRotation(v[0]);
      break;
    case Kind::Float:
    case Kind::BodyFloat:
      if (r.setFloat) r.setFloat(v[0]);
      break;
    case Kind::Vec2:
    case Kind::BodyPosition:
      if (r.setVec2) r.setVec2({v[0], v[1]});
      break;
    case Kind::Color:
      if (r.setColor) r.setColor({v[0], v[1], v[2], v[3]});
      break;
  }
}

// Direction of the last leg: the current one flipped once per ping-pong loop still to run.
// An endless tween stopped with complete ends on its target value.
bool TweenEngine::FinalReversed(const Record& r) const {
  // With the current leg forward and three loops left, the remaining legs run back, forward, back,
  // so the result is true and the tween ends on its start value.
  if (r.loopType != LoopType::PingPong || r.loopsLeft < 0) return false;
  return r.reversed != (r.loopsLeft % 2 == 1);
}

void TweenEngine::Finish(Record& r, GameObject* target) {
  // Must be worked out before loopsLeft is cleared, since it depends on that count.
  r.reversed = FinalReversed(r);
  r.loopsLeft = 0;
  // Progress 1 on a reversed leg evaluates the curve at 0, which gives the start value. Punch is 0
  // at both ends, so it also finishes there.
  Apply(r, 1.0f, target);
  // Marked Ended before the callback, so calling Stop on this tween's handle inside onComplete
  // finds nothing and can't complete it twice.
  r.state = State::Ended;
  if (r.onComplete) r.onComplete();
}

// Without `complete` the value stays where the last step left it and no callback runs. With it, a
// tween whose object is gone still ends silently.
void TweenEngine::StopRecord(Record& r, bool complete) {
  if (!complete) {
    r.state = State::Ended;
    return;
  }
  GameObject* target = nullptr;
  if (r.hasTarget && !(target = LiveTarget(r))) {
    r.state = State::Ended;
    return;
  }
  // A tween stopped during its delay has no start value yet and a relative end is still an offset,
  // so Begin has to run before the final value is applied.
  if (r.state == State::Waiting) Begin(r, target);
  Finish(r, target);
}

void TweenEngine::Release(std::uint32_t slot) {
  Record& r = m_records[slot];
  r.state = State::Free;
  r.serial = 0;
  // Drop the captures now so objects they hold are not kept alive by a free record.
  r.customEase = nullptr;
  r.setFloat = nullptr;
  r.setVec2 = nullptr;
  r.setColor = nullptr;
  r.getFloat = nullptr;
  r.getVec2 = nullptr;
  r.onComplete = nullptr;
  r.onLoop = nullptr;
  m_free.push_back(slot);
}

// Closes the gaps in place and keeps the order: slots 4, 7, 2 with 7 ended become 4, 2. Pending
// tweens are newer, so adding them at the back keeps creation order; one that was stopped before
// it ever ran is released directly.
void TweenEngine::MergeAndSweep() {
  size_t kept = 0;
  for (size_t i = 0; i < m_active.size(); ++i) {
    std::uint32_t slot = m_active[i];
    if (m_records[slot].state == State::Ended)
      Release(slot);
    else
      m_active[kept++] = slot;
  }
  m_active.resize(kept);
  for (std::uint32_t slot : m_pending) {
    if (m_records[slot].state == State::Ended)
      Release(slot);
    else
      m_active.push_back(slot);
  }
  m_pending.clear();
}

}  // namespace engine
