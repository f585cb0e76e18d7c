// Reading the four visibility settings records from data.
#include "engine/assets/Fields.h"
#include "ui/TweenVisibleGraphicSettings.h"
#include "ui/TweenVisibleMaterialSettings.h"
#include "ui/TweenVisibleRectTransformSettings.h"
#include "ui/TweenVisibleTransformSettings.h"

namespace {
// Shared by the four records. A tween whose key is absent is not touched and keeps its defaults.
void ReadTweens(const engine::Fields& f, SerializedTweenSettings& show, SerializedTweenSettings& hide) {
  if (f.Has("showSettings")) show.Deserialize(f.Child("showSettings"));
  if (f.Has("hideSettings")) hide.Deserialize(f.Child("hideSettings"));
}
}  // namespace

void TweenVisibleGraphicSettings::Deserialize(const engine::Fields& fields) {
  fields.Get("shownColor", shownColor);
  fields.Get("hiddenColor", hiddenColor);
  ReadTweens(fields, showSettings, hideSettings);
}

void TweenVisibleTransformSettings::Deserialize(const engine::Fields& fields) {
  fields.GetEnum("type", type,
                 {{"POSITION", TransformTweenType::POSITION},
                  {"ROTATION", TransformTweenType::ROTATION},
                  {"SCALE", TransformTweenType::SCALE}});
  // Both values go through the same steps by way of pointers to the members. A plain number goes
  // into x with y set to 0, so a rotation written as 90 becomes {90, 0}; other forms are read as a
  // Vec2.
  for (auto [key, value] : {std::pair{"shownValue", &shownValue}, std::pair{"hiddenValue", &hiddenValue}}) {
    float angle = 0.0f;
    if (const nlohmann::json* v = fields.Value(key); v && v->is_number() && fields.Get(key, angle))
      *value = {angle, 0.0f};
    else
      fields.Get(key, *value);
  }
  ReadTweens(fields, showSettings, hideSettings);
}

// Each layout is read only when its key is present, so a record may give just one and keep the
// other's defaults.
void TweenVisibleRectTransformSettings::Deserialize(const engine::Fields& fields) {
  if (fields.Has("shownSettings")) shownSettings.Deserialize(fields.Child("shownSettings"));
  if (fields.Has("hiddenSettings")) hiddenSettings.Deserialize(fields.Child("hiddenSettings"));
  ReadTweens(fields, showSettings, hideSettings);
}

void TweenVisibleMaterialSettings::Deserialize(const engine::Fields& fields) {
  // The colours and the floats below are both read whatever the type; TweenVisibleMaterialBase
  // uses only the pair that `type` selects.
  fields.GetEnum("type", type, {{"COLOR", MaterialTweenType::COLOR}, {"FLOAT", MaterialTweenType::FLOAT}});
  fields.Get("valueName", valueName);
  fields.Get("shownColor", shownColor);
  fields.Get("hiddenColor", hiddenColor);
  fields.Get("shownFloat", shownFloat);
  fields.Get("hiddenFloat", hiddenFloat);
  for (auto [key, slot] : {std::pair{"shownOverrideMaterial", &shownOverrideMaterial},
                           std::pair{"hiddenOverrideMaterial", &hiddenOverrideMaterial},
                           std::pair{"transitionOverrideMaterial", &transitionOverrideMaterial}}) {
    // An absent override stays null, which TweenVisibleMaterialBase::Initialize takes as the sign
    // to use a copy of the renderer's own material.
    if (!fields.Has(key)) continue;
    // Filled while still mutable, then stored as a pointer to const: the tweens write to copies of
    // it, not to the record's material.
    auto m = std::make_shared<engine::Material>();
    m->Deserialize(fields.Child(key));
    *slot = m;
  }
  ReadTweens(fields, showSettings, hideSettings);
}
