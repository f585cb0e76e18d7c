// Shown and hidden values of one property of sprite materials (a colour or a number), the
// materials to draw with in each state, and the tweens that go to each.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "ui/SerializedTweenSettings.h"

enum class MaterialTweenType { COLOR = 0, FLOAT = 1 };

struct TweenVisibleMaterialSettings {
  MaterialTweenType type = MaterialTweenType::COLOR;
  /// The material property tweened ("_Color" tints the sprite).
  std::string valueName = engine::Material::kColor;
  engine::Color shownColor = engine::Color::White();
  engine::Color hiddenColor{1.0f, 1.0f, 1.0f, 0.0f};
  float shownFloat = 1.0f;
  float hiddenFloat = 0.0f;
  /// Materials to draw with when shown, when hidden and while tweening; each may be absent.
  std::shared_ptr<const engine::Material> shownOverrideMaterial, hiddenOverrideMaterial, transitionOverrideMaterial;
  SerializedTweenSettings showSettings, hideSettings;

  /// {"type": "COLOR"|"FLOAT", "valueName", "shownColor", "hiddenColor", "shownFloat",
  /// "hiddenFloat", "shownOverrideMaterial", "hiddenOverrideMaterial",
  /// "transitionOverrideMaterial" (materials in the form of engine::Material), "showSettings",
  /// "hideSettings"}
  void Deserialize(const engine::Fields& fields);
};
