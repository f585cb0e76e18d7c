#include "level/GroundSkin.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "presentation/BackgroundManager.h"

namespace {
constexpr const char* kDefaultMaterial = "grass";
// How far past an end, and how far below the surface, another piece must reach to count as the
// run going on. Small enough that a real gap (at least a few tenths) is never bridged.
constexpr float kReach = 0.02f;
constexpr float kBelowSurface = 0.05f;
// Height sorting: the lowest order a ground tile gets, and the heights (world units) it spans.
constexpr int kLowestOrder = -30;
constexpr float kLowestTop = -2.0f;
constexpr int kHeightSteps = 12;  // quarter units: tops from -2 to +1 sort apart

std::string SpriteName(const std::string& material, std::string_view shape) {
  std::string name(GroundSkin::kAtlas);
  name += '/';
  name += material;
  name += '_';
  name += shape;
  return name;
}

// Shows `shape` of `material` on `renderer` when the atlas has it, else `fallback` (the
// template's own sprite), so a piece never shows another backdrop's material or nothing.
void Show(engine::SpriteRenderer* renderer, const std::string& material, std::string_view shape,
          const engine::Sprite* fallback) {
  if (!renderer || shape.empty()) return;
  const engine::Sprite* sprite = engine::Sprites::Get(SpriteName(material, shape));
  renderer->SetSprite(sprite ? sprite : fallback);
}
}  // namespace

void GroundSkin::Deserialize(const engine::Fields& fields) {
  fields.Get("shape", shape);
  fields.Get("tile", tile);
  fields.Get("edgeLeft", edgeLeft);
  fields.Get("edgeRight", edgeRight);
  if (shape.empty()) fields.Error("shape", "is missing; the piece keeps its template's sprite on every backdrop");
}

void GroundSkin::Awake() {
  if (const engine::SpriteRenderer* r = Renderer(tile)) {
    m_templateOrder = r->sortingOrder();
    m_templateSprites[0] = r->sprite();
  }
  if (const engine::SpriteRenderer* r = edgeLeft.empty() ? nullptr : Renderer(edgeLeft)) m_templateSprites[1] = r->sprite();
  if (const engine::SpriteRenderer* r = edgeRight.empty() ? nullptr : Renderer(edgeRight))
    m_templateSprites[2] = r->sprite();
}

int GroundSkin::HeightOrder(float top) {
  const int step = static_cast<int>(std::lround((top - kLowestTop) * 4.0f));
  return kLowestOrder + 2 * std::clamp(step, 0, kHeightSteps);
}

void GroundSkin::SortByHeight() {
  engine::SpriteRenderer* r = Renderer(tile);
  if (!r) return;
  const int base = r->sortingOrder() != m_appliedOrder ? r->sortingOrder() : m_templateOrder;
  const engine::Rect box = Box();
  m_appliedOrder = base + HeightOrder(box.y + box.h);
  r->SetSortingOrder(m_appliedOrder);
  for (const std::string* edge : {&edgeLeft, &edgeRight})
    if (!edge->empty())
      if (engine::SpriteRenderer* cap = Renderer(*edge)) cap->SetSortingOrder(m_appliedOrder + 1);
}

std::vector<GroundSkin*>& GroundSkin::Placed() {
  static std::vector<GroundSkin*> placed;
  return placed;
}

void GroundSkin::OnEnable() {
  auto& placed = Placed();
  if (std::find(placed.begin(), placed.end(), this) == placed.end()) placed.push_back(this);
}

void GroundSkin::OnDisable() {
  auto& placed = Placed();
  placed.erase(std::remove(placed.begin(), placed.end(), this), placed.end());
}

void GroundSkin::OnDestroy() { OnDisable(); }

std::string GroundSkin::CurrentMaterial() {
  const nlohmann::json* table = engine::Resources::LoadJson(kMaterialsPath);
  std::string fallback = kDefaultMaterial;
  if (!table || !table->is_object()) return fallback;
  if (auto d = table->find("default"); d != table->end() && d->is_string()) fallback = d->get<std::string>();
  const engine::GameObject* backdrop = BackgroundManager::instance ? BackgroundManager::instance->background() : nullptr;
  if (!backdrop) return fallback;
  auto backdrops = table->find("backdrops");
  if (backdrops != table->end() && backdrops->is_object()) {
    if (auto m = backdrops->find(backdrop->name()); m != backdrops->end() && m->is_string()) return m->get<std::string>();
  }
  // Reported once per backdrop name: every piece placed on it would repeat the same fault.
  static std::vector<std::string> reported;
  if (std::find(reported.begin(), reported.end(), backdrop->name()) == reported.end()) {
    reported.push_back(backdrop->name());
    engine::Log::DataError(std::string(kMaterialsPath) + ".json", "backdrops." + backdrop->name(),
                           "names no ground material for this backdrop; its ground shows '" + fallback + "'");
  }
  return fallback;
}

engine::Rect GroundSkin::Box() const {
  if (!m_boxLooked) {
    m_box = GetComponent<engine::BoxCollider2D>();
    m_boxLooked = true;
  }
  const engine::BoxCollider2D* box = m_box;
  if (!box) {
    engine::Vec2 p = transform().position();
    return {p.x, p.y, 0.0f, 0.0f};
  }
  engine::Vec2 half = box->size() * 0.5f;
  engine::Vec2 a = transform().TransformPoint(box->offset() - half);
  engine::Vec2 b = transform().TransformPoint(box->offset() + half);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

engine::SpriteRenderer* GroundSkin::Renderer(const std::string& child) const {
  if (child.empty()) return GetComponent<engine::SpriteRenderer>();
  engine::Transform* t = transform().Find(child);
  return t ? t->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
}

bool GroundSkin::Covered(engine::Vec2 point) const {
  for (const GroundSkin* other : Placed())
    if (other != this && &other->world() == &world() && other->Box().Contains(point)) return true;
  return false;
}

void GroundSkin::UpdateCaps() {
  const engine::Rect box = Box();
  const float probeY = box.y + box.h - kBelowSurface;
  SetCaps(!Covered({box.x - kReach, probeY}), !Covered({box.x + box.w + kReach, probeY}));
}

void GroundSkin::SetCaps(bool left, bool right) {
  m_leftCapped = left;
  m_rightCapped = right;
  if (!edgeLeft.empty())
    if (engine::SpriteRenderer* r = Renderer(edgeLeft)) r->SetEnabled(m_leftCapped);
  if (!edgeRight.empty())
    if (engine::SpriteRenderer* r = Renderer(edgeRight)) r->SetEnabled(m_rightCapped);
}

void GroundSkin::Apply() {
  m_material = CurrentMaterial();
  if (m_material != m_shownMaterial) {
    Show(Renderer(tile), m_material, shape, m_templateSprites[0]);
    if (!edgeLeft.empty()) Show(Renderer(edgeLeft), m_material, "edge_left", m_templateSprites[1]);
    if (!edgeRight.empty()) Show(Renderer(edgeRight), m_material, "edge_right", m_templateSprites[2]);
    m_shownMaterial = m_material;
  }
  SortByHeight();
  UpdateCaps();
  // A piece placed can only close the open ends of the pieces already placed, never open one:
  // an end it now covers loses its cap. That is one look at each placed piece, where re-capping
  // every piece it met rescanned all the others for each (a thousand overlapping pieces took
  // minutes to place).
  const engine::Rect box = Box();
  for (GroundSkin* other : Placed()) {
    if (other == this || &other->world() != &world() || (!other->m_leftCapped && !other->m_rightCapped)) continue;
    const engine::Rect o = other->Box();
    const float probeY = o.y + o.h - kBelowSurface;
    const bool closesLeft = other->m_leftCapped && box.Contains({o.x - kReach, probeY});
    const bool closesRight = other->m_rightCapped && box.Contains({o.x + o.w + kReach, probeY});
    if (closesLeft || closesRight) other->SetCaps(other->m_leftCapped && !closesLeft, other->m_rightCapped && !closesRight);
  }
}
