/*
 * Reads one tween from the template and starts it in Start on the object's own transform, keeping
 * the handle in m_tween. The type chooses which property moves.
 */
#include "ui/TweenStart.h"

#include "engine/assets/Fields.h"
#include "engine/core/Transform.h"

void TweenStart::Deserialize(const engine::Fields& fields) {
  fields.GetEnum("type", type,
                 {{"POSITION", TransformTweenType::POSITION},
                  {"ROTATION", TransformTweenType::ROTATION},
                  {"SCALE", TransformTweenType::SCALE}});
  float angle = 0.0f;
  // A bare number goes into x, where Start reads the rotation angle: 90 becomes {90, 0}. Anything
  // else is read as a vector, and an absent field leaves the default.
  if (const nlohmann::json* v = fields.Value("transformValue");
      v && v->is_number() && fields.Get("transformValue", angle))
    transformValue = {angle, 0.0f};
  else
    fields.Get("transformValue", transformValue);
  if (fields.Has("tweenSettings")) tweenSettings.Deserialize(fields.Child("tweenSettings"));
}

void TweenStart::Start() {
  switch (type) {
    case TransformTweenType::POSITION:
      m_tween = tweenSettings.LocalPositionTo(transform(), transformValue, nullptr, 0.0f, false, false);
      break;
    case TransformTweenType::ROTATION:
      m_tween = tweenSettings.LocalRotationTo(transform(), transformValue.x, nullptr, 0.0f, false, true);
      break;
    case TransformTweenType::SCALE:
      m_tween = tweenSettings.ScaleTo(transform(), transformValue, nullptr, 0.0f, false, false);
      break;
  }
}
