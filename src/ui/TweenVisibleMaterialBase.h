// One property of the materials of some sprite renderers, tweened between a shown and a hidden
// value. While a tween runs the renderers draw with the transition material; at its end with
// the shown (or hidden) one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneRef.h"
#include "engine/tween/TweenHandle.h"
#include "ui/TweenVisibleMaterialSettings.h"
#include "ui/TweenVisibleSettingsItem.h"

namespace engine {
class Material;
class SpriteRenderer;
}  // namespace engine

/// Template field "renderers": paths from the scene root of the objects whose SpriteRenderers
/// are tweened (default: the renderer on this object); one that names no renderer is reported
/// and left out. A show started while another show or hide still runs starts from each
/// renderer's current value; otherwise from the hidden value (the shown value for a hide).
class TweenVisibleMaterialBase : public TweenVisibleSettingsItem<TweenVisibleMaterialSettings> {
 public:
  /// The renderers tweened: from the template at creation, or set by code before it.
  std::vector<engine::SpriteRenderer*> renderers;

  TweenVisibleMaterialBase();

  void Awake() override;
  void Initialize() override;
  void DoShow(const TweenVisibleMaterialSettings& s, Callback callback, float additionalDelay,
              bool ignoreTimescale) override;
  void DoHide(const TweenVisibleMaterialSettings& s, Callback callback, float additionalDelay,
              bool ignoreTimescale) override;
  void DoSnap(const TweenVisibleMaterialSettings& s, bool shown) override;

 private:
  using MaterialPtr = std::shared_ptr<engine::Material>;
  void Run(const TweenVisibleMaterialSettings& s, bool show, Callback callback, float additionalDelay,
           bool ignoreTimescale);
  void SetValue(engine::Material& m, const TweenVisibleMaterialSettings& s, size_t i, float t) const;

  engine::SceneRefList<engine::SpriteRenderer> m_rendererRefs;
  bool m_initialized = false;
  engine::Transform* _transform = nullptr;
  std::string _valueName;
  std::vector<MaterialPtr> _shownMaterials, _hiddenMaterials, _transitionMaterials;
  std::vector<engine::Color> _startColors, _endColors;
  std::vector<float> _startFloats, _endFloats;
  engine::TweenHandle _tweenReference;
  Callback _callback;
};
