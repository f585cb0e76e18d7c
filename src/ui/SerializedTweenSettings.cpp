/*
 * Holds a tween's timing, easing and looping, reads and writes them, and starts tweens with them.
 * Each starting method builds the engine tween for its kind of target, then hands it to Finish,
 * which applies delay, easing, loops and callback alike for all of them. An animation curve, when
 * in use, replaces the easing. The curve comes from template data alone and is not part of the
 * byte form.
 */
#include "ui/SerializedTweenSettings.h"

#include <algorithm>
#include <bit>
#include <memory>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "ui/RectTweenSettings.h"

using engine::TweenHandle;
using engine::Vec2;

namespace {
// Lowest byte first, whatever the machine's own order; the caller checks that four bytes are
// there. The bytes 00 00 80 3F give 0x3F800000, which as a float is 1.0.
std::uint32_t Read32(std::span<const std::uint8_t> b, size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
// The mirror of Read32: 0x01020304 is written as 04 03 02 01.
void Write32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
}  // namespace

// The layout is 15 bytes: easing 0-1, duration 2-5, delay 6-9, loop type 10, loop count 11-14.
// Each field is read only if it is there in full, so a 12-byte record gives all but the loop
// count, which keeps its default.
SerializedTweenSettings::SerializedTweenSettings(std::span<const std::uint8_t> bytes) : easing(bytes) {
  if (bytes.size() >= 6) duration = std::bit_cast<float>(Read32(bytes, 2));
  if (bytes.size() >= 10) delay = std::bit_cast<float>(Read32(bytes, 6));
  if (bytes.size() >= 11) loopType = static_cast<engine::LoopType>(bytes[10]);
  if (bytes.size() >= 15) loopCount = static_cast<int>(Read32(bytes, 11));
}

// Must keep the order and widths that the byte constructor reads. A negative loop count survives
// the trip through unsigned: -1 is stored as four FF bytes.
void SerializedTweenSettings::Serialize(std::vector<std::uint8_t>& out) const {
  easing.Serialize(out);
  Write32(out, std::bit_cast<std::uint32_t>(duration));
  Write32(out, std::bit_cast<std::uint32_t>(delay));
  out.push_back(static_cast<std::uint8_t>(loopType));
  Write32(out, static_cast<std::uint32_t>(loopCount));
}

void SerializedTweenSettings::Deserialize(const engine::Fields& fields) {
  if (fields.Has("easing")) easing.Deserialize(fields.Child("easing"));
  fields.Get("duration", duration);
  fields.Get("delay", delay);
  fields.GetEnum("loopType", loopType,
                 {{"None", engine::LoopType::None},
                  {"RestartFromBeginning", engine::LoopType::RestartFromBeginning},
                  {"PingPong", engine::LoopType::PingPong}});
  fields.Get("loopCount", loopCount);
  fields.Get("useAnimationCurve", useAnimationCurve);
  const size_t keys = fields.ArraySize("animationCurve");
  // A curve with keys replaces the former one as a whole; a missing or empty array keeps it.
  if (keys > 0) {
    animationCurve.clear();
    const nlohmann::json& curve = *fields.Value("animationCurve");
    for (size_t i = 0; i < keys; ++i) {
      const nlohmann::json& k = curve[i];
      // A malformed key is reported and left out, and the remaining keys still count.
      if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
        animationCurve.push_back({k[0].get<float>(), k[1].get<float>()});
      else
        fields.Error("animationCurve", "has a key that is not [time, value]");
    }
    // EvaluateCurve walks the keys in order of time, so the data may list them in any order.
    std::sort(animationCurve.begin(), animationCurve.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
  }
  // Runs after the curve is read, and also catches a curve whose keys were all rejected.
  if (useAnimationCurve && animationCurve.empty()) {
    fields.Error("useAnimationCurve", "is set but the curve has no keys; the easing is used");
    useAnimationCurve = false;
  }
}

float SerializedTweenSettings::EvaluateCurve(float t) const {
  if (animationCurve.empty()) return t;
  if (t <= animationCurve.front().x) return animationCurve.front().y;
  for (size_t i = 1; i < animationCurve.size(); ++i) {
    const Vec2 a = animationCurve[i - 1], b = animationCurve[i];
    // Two keys at the same time make a jump: at exactly that time the earlier one's value holds,
    // and after it the later one is the start of the next segment.
    if (t <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
  }
  return animationCurve.back().y;
}

// The last step of each starting method. The caller's extra delay adds to the stored one: 0.2 and
// 0.5 wait 0.7 seconds.
TweenHandle SerializedTweenSettings::Finish(TweenHandle handle, Callback callback, float additionalDelay,
                                            bool ignoreTimescale) const {
  handle.SetDelay(delay + additionalDelay).SetEase(easing.function()).SetIgnoreTimeScale(ignoreTimescale);
  if (loopType != engine::LoopType::None) handle.SetLoops(loopType, loopCount);
  if (useAnimationCurve) {
    // The tween can outlive these settings, so the easing function owns a copy instead of pointing
    // at this object. Set after the plain easing, it takes its place.
    SerializedTweenSettings copy = *this;
    handle.SetEase([copy](float t) { return copy.EvaluateCurve(t); });
  }
  if (callback) handle.OnComplete(std::move(callback));
  return handle;
}

TweenHandle SerializedTweenSettings::PositionTo(engine::Transform& t, Vec2 pos, Callback callback,
                                                float additionalDelay, bool ignoreTimescale, bool isRelative) const {
  return Finish(engine::Tween::Position(t, pos, duration).SetRelative(isRelative), std::move(callback), additionalDelay,
                ignoreTimescale);
}

TweenHandle SerializedTweenSettings::LocalPositionTo(engine::Transform& t, Vec2 pos, Callback callback,
                                                     float additionalDelay, bool ignoreTimescale,
                                                     bool isRelative) const {
  return Finish(engine::Tween::LocalPosition(t, pos, duration).SetRelative(isRelative), std::move(callback),
                additionalDelay, ignoreTimescale);
}

TweenHandle SerializedTweenSettings::RotationTo(engine::Transform& t, float degrees, Callback callback,
                                                float additionalDelay, bool ignoreTimescale, bool isRelative) const {
  return Finish(engine::Tween::Rotation(t, degrees, duration).SetRelative(isRelative), std::move(callback),
                additionalDelay, ignoreTimescale);
}

TweenHandle SerializedTweenSettings::LocalRotationTo(engine::Transform& t, float degrees, Callback callback,
                                                     float additionalDelay, bool ignoreTimescale,
                                                     bool isRelative) const {
  return Finish(engine::Tween::LocalRotation(t, degrees, duration).SetRelative(isRelative), std::move(callback),
                additionalDelay, ignoreTimescale);
}

TweenHandle SerializedTweenSettings::ScaleTo(engine::Transform& t, Vec2 scale, Callback callback, float additionalDelay,
                                             bool ignoreTimescale, bool isRelative) const {
  return Finish(engine::Tween::Scale(t, scale, duration).SetRelative(isRelative), std::move(callback), additionalDelay,
                ignoreTimescale);
}

// Runs a 0 to 1 value tween and passes the eased value to the action, so an overshooting easing
// can hand it values outside that range. An empty action still takes its time and reaches the
// callback.
TweenHandle SerializedTweenSettings::CustomAction(engine::Transform& t, Action action, Callback callback,
                                                  float additionalDelay, bool ignoreTimescale) const {
  engine::Transform* target = &t;
  TweenHandle h = engine::Tween::Value(0.0f, 1.0f, duration, [target, action](float v) {
    if (action) action(*target, v);
  });
  // A value tween knows nothing of the transform its function captures, so the object it belongs
  // to is named here.
  h.SetTarget(t.gameObject());
  return Finish(h, std::move(callback), additionalDelay, ignoreTimescale);
}

TweenHandle SerializedTweenSettings::RectTweenTo(engine::RectTransform& t, const RectTweenSettings& settings,
                                                 Callback callback, float additionalDelay, bool ignoreTimescale) const {
  // The start values are taken at the first step, after the delay, like a transform tween's.
  struct Run {
    RectTweenSettings to, from;
    bool started = false;
  };
  // The state is shared because copies of the step function must see the same start values and
  // flag. It also holds its own copy of the settings, so the caller's may go away.
  auto run = std::make_shared<Run>();
  run->to = settings;
  engine::RectTransform* rect = &t;
  TweenHandle h = engine::Tween::Value(0.0f, 1.0f, duration, [run, rect](float v) {
    // Captured once and never again, so a looping tween keeps returning to the first start layout
    // instead of drifting.
    if (!run->started) {
      run->from = RectTweenSettings(run->to, *rect);
      run->started = true;
    }
    run->to.Blend(run->from, v, *rect);
  });
  h.SetTarget(t.gameObject());
  return Finish(h, std::move(callback), additionalDelay, ignoreTimescale);
}

TweenHandle SerializedTweenSettings::PhysicsPositionTo(engine::Rigidbody2D& body, Vec2 pos, Callback callback,
                                                       float additionalDelay) const {
  engine::Rigidbody2D* b = &body;
  // Reads and moves the body through its own position calls, not through the transform. The target
  // is absolute, and the tween follows the time scale.
  TweenHandle h = engine::Tween::PhysicsPosition(
      body.gameObject(), [b] { return b->position(); }, [b](Vec2 p) { b->MovePosition(p); }, pos, duration);
  return Finish(h, std::move(callback), additionalDelay, false);
}

TweenHandle SerializedTweenSettings::PhysicsRotationTo(engine::Rigidbody2D& body, float angle, Callback callback,
                                                       float additionalDelay) const {
  engine::Rigidbody2D* b = &body;
  TweenHandle h = engine::Tween::PhysicsValue(
      body.gameObject(), [b] { return b->rotation(); }, [b](float a) { b->MoveRotation(a); }, angle, duration);
  // Unlike the position form this one is always relative: an angle of 90 on a body at 30 degrees
  // ends at 120.
  h.SetRelative(true);
  return Finish(h, std::move(callback), additionalDelay, false);
}
