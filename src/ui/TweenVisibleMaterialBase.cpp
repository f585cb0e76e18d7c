/*
 * Tweens one material property over a list of sprite renderers by putting prepared materials on
 * them and writing blended values into those. Initialize builds the materials and the start and
 * end arrays, all indexed in step with `renderers`. Run fills in the start and end values, puts
 * the transition materials on and starts a tween whose update writes each step; its completion
 * puts the end materials on and then answers the caller. DoSnap stops the tween and writes the
 * final value directly.
 */
#include "ui/TweenVisibleMaterialBase.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

TweenVisibleMaterialBase::TweenVisibleMaterialBase()
    : m_rendererRefs(this, "renderers", {}, engine::RefNeed::Required, engine::RefFrom::Scene) {}

void TweenVisibleMaterialBase::Awake() {
  // A list set by code wins over the template's paths, and a repeated call adds nothing to a
  // filled list.
  if (!renderers.empty()) return;
  for (engine::SpriteRenderer* r : m_rendererRefs)
    if (r) renderers.push_back(r);
  // Only an absence of paths brings in the object's own renderer; paths that all fail to resolve
  // leave the list empty.
  if (m_rendererRefs.paths().empty())
    if (auto* own = GetComponent<engine::SpriteRenderer>()) renderers.push_back(own);
}

void TweenVisibleMaterialBase::Initialize() {
  // Run and DoSnap call this every time. The arrays take their size once, so `renderers` must not
  // grow afterwards: a new entry would have no slot in them.
  if (m_initialized) return;
  m_initialized = true;
  if (renderers.empty()) Awake();
  const TweenVisibleMaterialSettings& s = Settings();
  _transform = &transform();
  _valueName = s.valueName;
  const size_t n = renderers.size();
  _shownMaterials.assign(n, nullptr);
  _hiddenMaterials.assign(n, nullptr);
  _transitionMaterials.assign(n, nullptr);
  _startColors.assign(n, engine::Color::White());
  _endColors.assign(n, engine::Color::White());
  _startFloats.assign(n, 0.0f);
  _endFloats.assign(n, 0.0f);
  // One private copy of each override given; where one is missing, a private copy of the
  // renderer's own material stands in for it.
  auto copy = [](const std::shared_ptr<const engine::Material>& m) {
    return m ? std::make_shared<engine::Material>(*m) : nullptr;
  };
  const MaterialPtr shown = copy(s.shownOverrideMaterial), hidden = copy(s.hiddenOverrideMaterial),
                    transition = copy(s.transitionOverrideMaterial);
  for (size_t i = 0; i < n; ++i) {
    MaterialPtr own;
    // One copy fills every role without an override. With only a transition override, the shown
    // and hidden slots of a renderer point to the same material.
    if (!shown || !hidden || !transition) {
      const engine::Material* current = renderers[i]->material();
      own = current ? std::make_shared<engine::Material>(*current) : std::make_shared<engine::Material>();
    }
    _shownMaterials[i] = shown ? shown : own;
    _hiddenMaterials[i] = hidden ? hidden : own;
    _transitionMaterials[i] = transition ? transition : own;
  }
}

void TweenVisibleMaterialBase::DoShow(const TweenVisibleMaterialSettings& s, Callback callback, float additionalDelay,
                                      bool ignoreTimescale) {
  Run(s, true, std::move(callback), additionalDelay, ignoreTimescale);
}

void TweenVisibleMaterialBase::DoHide(const TweenVisibleMaterialSettings& s, Callback callback, float additionalDelay,
                                      bool ignoreTimescale) {
  Run(s, false, std::move(callback), additionalDelay, ignoreTimescale);
}

void TweenVisibleMaterialBase::SetValue(engine::Material& m, const TweenVisibleMaterialSettings& s, size_t i,
                                        float t) const {
  // Linear blend: a hide from 1 to 0 gives 1 + (0 - 1) * 0.25 = 0.75 at t = 0.25.
  if (s.type == MaterialTweenType::FLOAT)
    m.SetFloat(_valueName, _startFloats[i] + (_endFloats[i] - _startFloats[i]) * t);
  else
    m.SetColor(_valueName, engine::Color::Lerp(_startColors[i], _endColors[i], t));
}

void TweenVisibleMaterialBase::Run(const TweenVisibleMaterialSettings& s, bool show, Callback callback,
                                   float additionalDelay, bool ignoreTimescale) {
  Initialize();
  // Must be read before Stop, which ends the tween this asks about.
  const bool inProgress = _tweenReference.IsActive();
  _tweenReference.Stop();
  _callback = std::move(callback);
  for (size_t i = 0; i < renderers.size(); ++i) {
    const engine::Material* current = renderers[i]->material();
    if (s.type == MaterialTweenType::FLOAT) {
      // With the default floats a show from rest runs from 0 to 1, while a hide that interrupts it
      // at 0.4 runs from 0.4 to 0.
      _startFloats[i] = inProgress && current ? current->GetFloat(_valueName) : (show ? s.hiddenFloat : s.shownFloat);
      _endFloats[i] = show ? s.shownFloat : s.hiddenFloat;
    } else {
      _startColors[i] = inProgress && current ? current->GetColor(_valueName) : (show ? s.hiddenColor : s.shownColor);
      _endColors[i] = show ? s.shownColor : s.hiddenColor;
    }
  }
  // A separate pass, because a transition override is one material for all renderers: writing to
  // it in the loop above could change a value that a later renderer still has to read.
  for (size_t i = 0; i < renderers.size(); ++i) {
    renderers[i]->SetMaterial(_transitionMaterials[i]);
    SetValue(*_transitionMaterials[i], s, i, 0.0f);
  }
  // The update step keeps this pointer, so settings passed to DoShow or DoHide must outlive the
  // tween.
  const TweenVisibleMaterialSettings* settings = &s;
  _tweenReference = (show ? s.showSettings : s.hideSettings)
                        .CustomAction(
                            *_transform,
                            [this, settings](engine::Transform&, float t) {
                              for (size_t i = 0; i < renderers.size(); ++i)
                                if (engine::Material* m = renderers[i]->material()) SetValue(*m, *settings, i, t);
                            },
                            [this, show] {
                              auto& end = show ? _shownMaterials : _hiddenMaterials;
                              for (size_t i = 0; i < renderers.size(); ++i) renderers[i]->SetMaterial(end[i]);
                              // Moved out and cleared before the call, since the callback may
                              // start another show or hide on this item, which stores a new
                              // _callback that must survive.
                              Callback done = std::move(_callback);
                              _callback = nullptr;
                              if (done) done();
                            },
                            additionalDelay, ignoreTimescale);
}

void TweenVisibleMaterialBase::DoSnap(const TweenVisibleMaterialSettings& s, bool shown) {
  Initialize();
  _tweenReference.Stop();
  for (size_t i = 0; i < renderers.size(); ++i) {
    const MaterialPtr& m = shown ? _shownMaterials[i] : _hiddenMaterials[i];
    renderers[i]->SetMaterial(m);
    // The material may still hold a value from an interrupted tween, so the final value is written
    // as well as the material swapped.
    if (s.type == MaterialTweenType::FLOAT)
      m->SetFloat(_valueName, shown ? s.shownFloat : s.hiddenFloat);
    else
      m->SetColor(_valueName, shown ? s.shownColor : s.hiddenColor);
  }
}
