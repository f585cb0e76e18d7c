/*
 * Swaps backdrops under the camera and keeps the current one large enough to fill the view. The
 * static setters forward to the one registered instance, whose SetBackground destroys the old
 * objects, creates the new ones and records their unscaled sizes. FitToView divides the size the
 * view needs by those records, after each swap and again in each LateUpdate, so a change of window
 * shape or camera size is picked up.
 */
#include "presentation/BackgroundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// The first picture of a backdrop object (its own, else its first piece's), unscaled.
engine::Vec2 PictureSize(engine::GameObject& go) {
  const engine::SpriteRenderer* r = go.GetComponent<engine::SpriteRenderer>();
  if (!r)
    for (engine::Transform* child : go.transform().children())
      if ((r = child->gameObject().GetComponent<engine::SpriteRenderer>())) break;
  if (!r) return {};
  const engine::Rect b = r->bounds();
  // Dividing by the world scale keeps later fits from building on earlier scaling: bounds 8 wide
  // at scale 2 give 4. A scale of zero gives 0, a size that FitToView skips.
  const engine::Vec2 scale = r->transform().lossyScale();
  return {scale.x != 0.0f ? b.w / std::fabs(scale.x) : 0.0f, scale.y != 0.0f ? b.h / std::fabs(scale.y) : 0.0f};
}
}  // namespace

BackgroundResources BackgroundResources::Read(const engine::Fields& fields) {
  BackgroundResources r;
  fields.Get("background", r.background);
  fields.Get("layer1", r.layer1);
  fields.Get("layer2", r.layer2);
  fields.Get("layer3", r.layer3);
  if (r.background.empty()) fields.Error("background", "a backdrop needs a background; this one shows none");
  return r;
}

void BackgroundManager::Deserialize(const engine::Fields& fields) {
  // A missing backdrop is reported and keeps its empty names, so switching to it removes the old
  // objects and creates none.
  auto read = [&fields](const char* key, BackgroundResources& out) {
    if (fields.Has(key))
      out = BackgroundResources::Read(fields.Child(key));
    else
      fields.Error(key, "backdrop is missing; it shows nothing");
  };
  read("templeBackground", templeBackground);
  read("bambooBackground", bambooBackground);
  read("fujiBackground", fujiBackground);
  read("villageBackground", villageBackground);
  read("forestBackground", forestBackground);
  read("gardensBackground", gardensBackground);
  fields.Get("coverMargin", coverMargin);
  // The negated test also catches NaN, which a plain "less than 0" would let through.
  if (!(coverMargin >= 0.0f)) {
    fields.Error("coverMargin", "must be 0 or more; 0.05 is used");
    coverMargin = 0.05f;
  }
}

void BackgroundManager::Awake() {
  // The first instance to wake stays registered; a later one neither replaces it nor shows a
  // backdrop.
  if (!instance) instance = this;
  // Has to come before the first backdrop is set, because Create uses this transform as position
  // and parent.
  if (!mainCameraTransform) mainCameraTransform = &transform();
  if (instance == this) SetTempleBackground();
}

void BackgroundManager::OnDestroy() {
  // Only the registered instance clears the pointer, after which the static setters do nothing.
  if (instance == this) instance = nullptr;
}

engine::GameObject* BackgroundManager::background() const { return world().Get(go_background); }

// Layers are numbered from 1, but their heights from 0: layer 1 has m_layerHeight[0].
engine::GameObject* BackgroundManager::layer(int i) const {
  switch (i) {
    case 1:
      return world().Get(go_layer1);
    case 2:
      return world().Get(go_layer2);
    case 3:
      return world().Get(go_layer3);
    default:
      return nullptr;
  }
}

engine::GameObject* BackgroundManager::Create(const std::string& name) {
  if (name.empty()) return nullptr;
  return engine::Templates::Instantiate(world(), std::string(kFolder) + name, mainCameraTransform->position(), 0.0f,
                                        mainCameraTransform);
}

void BackgroundManager::SetBackground(const BackgroundResources& r) {
  for (engine::ObjectId* id : {&go_background, &go_layer1, &go_layer2, &go_layer3}) {
    if (engine::GameObject* go = world().Get(*id)) world().Destroy(go);
    *id = {};
  }
  // Sizes are cleared too, so a backdrop with fewer layers does not inherit heights from the one
  // before.
  m_backgroundSize = {};
  for (float& h : m_layerHeight) h = 0.0f;
  if (engine::GameObject* go = Create(r.background)) {
    go->transform().SetLocalPosition({0.0f, 0.0f});
    go_background = go->id();
    m_backgroundSize = PictureSize(*go);
  }
  engine::ObjectId* slots[] = {&go_layer1, &go_layer2, &go_layer3};
  const std::string* names[] = {&r.layer1, &r.layer2, &r.layer3};
  for (int i = 0; i < 3; ++i)
    if (engine::GameObject* go = Create(*names[i])) {
      go->transform().SetLocalPosition({0.0f, 0.0f});
      *slots[i] = go->id();
      m_layerHeight[i] = PictureSize(*go).y;
    }
  // Fits at once, so the new objects do not wait for the next LateUpdate to get their scale.
  FitToView();
}

void BackgroundManager::LateUpdate() { FitToView(); }

void BackgroundManager::FitToView() {
  engine::Camera* cam =
      mainCameraTransform ? mainCameraTransform->gameObject().GetComponent<engine::Camera>() : nullptr;
  if (!cam) cam = engine::Camera::main();
  if (!cam || !(cam->orthographicSize() > 0.0f)) return;
  // The orthographic size is half the view's height. Size 5, aspect 1.6 and margin 0.05 need 16.1
  // by 10.1, so a 14 by 12 background is scaled by max(1, 1.15, 0.84) = 1.15 on both axes.
  const float viewH = 2.0f * cam->orthographicSize();
  const float aspect = cam->aspect();
  const float needH = viewH + 2.0f * coverMargin;
  const float needW = viewH * (aspect > 0.0f ? aspect : 1.0f) + 2.0f * coverMargin;
  const auto fit = [](engine::GameObject* go, float scale) {
    if (go && go->transform().localScale() != engine::Vec2{scale, scale}) go->transform().SetLocalScale({scale, scale});
  };
  if (m_backgroundSize.x > 0.0f && m_backgroundSize.y > 0.0f)
    fit(background(), std::max({1.0f, needW / m_backgroundSize.x, needH / m_backgroundSize.y}));
  for (int i = 0; i < 3; ++i)
    if (m_layerHeight[i] > 0.0f) fit(layer(i + 1), std::max(1.0f, needH / m_layerHeight[i]));
}

void BackgroundManager::SetTempleBackground() {
  if (instance) instance->SetBackground(instance->templeBackground);
}
void BackgroundManager::SetBambooBackground() {
  if (instance) instance->SetBackground(instance->bambooBackground);
}
void BackgroundManager::SetFujiBackground() {
  if (instance) instance->SetBackground(instance->fujiBackground);
}
void BackgroundManager::SetVillageBackground() {
  if (instance) instance->SetBackground(instance->villageBackground);
}
void BackgroundManager::SetForestBackground() {
  if (instance) instance->SetBackground(instance->forestBackground);
}
void BackgroundManager::SetGardenBackground() {
  if (instance) instance->SetBackground(instance->gardensBackground);
}
