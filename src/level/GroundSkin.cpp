#include "level/GroundSkin.h"

#include <algorithm>
#include <array>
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

// The sprite "ATLAS/MATERIAL_SHAPE" in `buffer` (placing ground builds no string); names too
// long for it go through a string.
const engine::Sprite* MaterialSprite(std::string_view material, std::string_view shape) {
  char buffer[256];
  const std::string_view parts[] = {GroundSkin::kAtlas, "/", material, "_", shape};
  size_t length = 0;
  for (std::string_view part : parts) length += part.size();
  if (length > sizeof buffer) {
    std::string name;
    for (std::string_view part : parts) name += part;
    return engine::Sprites::Get(name);
  }
  char* at = buffer;
  for (std::string_view part : parts) at = std::copy(part.begin(), part.end(), at);
  return engine::Sprites::Get({buffer, length});
}

// Shows `shape` of `material` on `renderer` when the atlas has it, else `fallback` (the
// template's own sprite), so a piece never shows another backdrop's material or nothing.
void Show(engine::SpriteRenderer* renderer, std::string_view material, std::string_view shape,
          const engine::Sprite* fallback) {
  if (!renderer || shape.empty()) return;
  const engine::Sprite* sprite = MaterialSprite(material, shape);
  renderer->SetSprite(sprite ? sprite : fallback);
}
}  // namespace

GroundSkin::GroundSkin()
    : m_tile(this, "tile", "Tile"),
      m_edgeLeft(this, "edgeLeft", {}, engine::RefNeed::Optional),
      m_edgeRight(this, "edgeRight", {}, engine::RefNeed::Optional) {}

void GroundSkin::Deserialize(const engine::Fields& fields) {
  fields.Get("shape", shape);
  if (shape.empty()) fields.Error("shape", "is missing; the piece keeps its template's sprite on every backdrop");
}

void GroundSkin::Awake() {
  TheGrid();
  if (const engine::SpriteRenderer* r = m_tile) {
    m_templateOrder = r->sortingOrder();
    m_templateSprites[0] = r->sprite();
  }
  if (const engine::SpriteRenderer* r = m_edgeLeft) m_templateSprites[1] = r->sprite();
  if (const engine::SpriteRenderer* r = m_edgeRight) m_templateSprites[2] = r->sprite();
}

int GroundSkin::HeightOrder(float top) {
  const int step = static_cast<int>(std::lround((top - kLowestTop) * 4.0f));
  return kLowestOrder + 2 * std::clamp(step, 0, kHeightSteps);
}

void GroundSkin::SortByHeight() {
  engine::SpriteRenderer* r = m_tile;
  if (!r) return;
  const int base = r->sortingOrder() != m_appliedOrder ? r->sortingOrder() : m_templateOrder;
  const engine::Rect box = Box();
  m_appliedOrder = base + HeightOrder(box.y + box.h);
  r->SetSortingOrder(m_appliedOrder);
  for (engine::SpriteRenderer* cap : {m_edgeLeft.get(), m_edgeRight.get()})
    if (cap) cap->SetSortingOrder(m_appliedOrder + 1);
}

GroundSkin::Grid::Grid() {
  for (auto* buckets : {&byLeft, &byRight})
    for (auto& bucket : *buckets) bucket.reserve(kBucketRoom);
  for (auto& bucket : ends) bucket.reserve(kBucketRoom);
}

GroundSkin::Grid& GroundSkin::TheGrid() {
  static Grid grid;
  return grid;
}

namespace {
// Sorted buckets: entries in key order, found by binary search.
template <typename Bucket, typename T>
void Insert(Bucket& bucket, float key, T value) {
  auto at = std::upper_bound(bucket.begin(), bucket.end(), key, [](float k, const auto& e) { return k < e.key; });
  bucket.insert(at, {key, value});
}

template <typename Bucket, typename T>
void Erase(Bucket& bucket, float key, T value) {
  auto it = std::lower_bound(bucket.begin(), bucket.end(), key, [](const auto& e, float k) { return e.key < k; });
  for (; it != bucket.end() && it->key == key; ++it)
    if (it->value == value) {
      bucket.erase(it);
      return;
    }
}

template <typename Bucket>
size_t FirstAbove(const Bucket& bucket, float key) {
  return static_cast<size_t>(
      std::upper_bound(bucket.begin(), bucket.end(), key, [](float k, const auto& e) { return k < e.key; }) -
      bucket.begin());
}

template <typename Bucket>
size_t FirstAtLeast(const Bucket& bucket, float key) {
  return static_cast<size_t>(
      std::lower_bound(bucket.begin(), bucket.end(), key, [](const auto& e, float k) { return e.key < k; }) -
      bucket.begin());
}
}  // namespace

long long GroundSkin::CellOf(float x) { return static_cast<long long>(std::floor(x / kCellWidth)); }

long long GroundSkin::LastCellOf(float x, float w) {
  // A box reaches up to, not onto, x + w.
  const long long first = CellOf(x);
  const long long last = static_cast<long long>(std::ceil((x + w) / kCellWidth)) - 1;
  return std::clamp(last, first, first + kBuckets - 1);
}

size_t GroundSkin::BucketOf(long long cell) { return static_cast<size_t>(((cell % kBuckets) + kBuckets) % kBuckets); }

void GroundSkin::Register(const engine::Rect& box) {
  Unregister();
  m_firstCell = CellOf(box.x);
  m_lastCell = LastCellOf(box.x, box.w);
  m_filedLeft = box.x;
  m_filedRight = box.x + box.w;
  Grid& grid = TheGrid();
  for (long long cell = m_firstCell; cell <= m_lastCell; ++cell) {
    Insert(grid.byLeft[BucketOf(cell)], m_filedLeft, this);
    Insert(grid.byRight[BucketOf(cell)], m_filedRight, this);
  }
}

void GroundSkin::Unregister() {
  Grid& grid = TheGrid();
  for (long long cell = m_firstCell; cell <= m_lastCell; ++cell) {
    Erase(grid.byLeft[BucketOf(cell)], m_filedLeft, this);
    Erase(grid.byRight[BucketOf(cell)], m_filedRight, this);
  }
  m_firstCell = 0;
  m_lastCell = -1;
  FileEnd(0, false, {});
  FileEnd(1, false, {});
}

void GroundSkin::FileEnd(int side, bool open, engine::Vec2 probe) {
  Grid& grid = TheGrid();
  const OpenEnd end{this, side};
  if (m_endFiled[side]) {
    Erase(grid.ends[BucketOf(CellOf(m_endKey[side]))], m_endKey[side], end);
    m_endFiled[side] = false;
  }
  if (!open) return;
  m_endKey[side] = probe.x;
  Insert(grid.ends[BucketOf(CellOf(probe.x))], probe.x, end);
  m_endFiled[side] = true;
}

void GroundSkin::OnDisable() { Unregister(); }

void GroundSkin::OnDestroy() { Unregister(); }

namespace {
std::vector<std::string>& ReportedBackdrops() {
  static std::vector<std::string> reported;
  return reported;
}
}  // namespace

void GroundSkin::ForgetReported() { ReportedBackdrops().clear(); }

std::string_view GroundSkin::CurrentMaterialName() {
  const nlohmann::json* table = engine::Resources::LoadJson(kMaterialsPath);
  std::string_view fallback = kDefaultMaterial;
  if (!table || !table->is_object()) return fallback;
  if (auto d = table->find("default"); d != table->end() && d->is_string()) fallback = d->get_ref<const std::string&>();
  const engine::GameObject* backdrop =
      BackgroundManager::instance ? BackgroundManager::instance->background() : nullptr;
  if (!backdrop) return fallback;
  auto backdrops = table->find("backdrops");
  if (backdrops != table->end() && backdrops->is_object()) {
    if (auto m = backdrops->find(backdrop->name()); m != backdrops->end() && m->is_string())
      return m->get_ref<const std::string&>();
  }
  // Reported once per backdrop name: every piece placed on it would repeat the same fault.
  std::vector<std::string>& reported = ReportedBackdrops();
  if (std::find(reported.begin(), reported.end(), backdrop->name()) == reported.end()) {
    reported.push_back(backdrop->name());
    engine::Log::DataError(
        std::string(kMaterialsPath) + ".json", "backdrops." + backdrop->name(),
        "names no ground material for this backdrop; its ground shows '" + std::string(fallback) + "'");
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

bool GroundSkin::Covered(engine::Vec2 point) const {
  // A piece holding the point starts at or before it and ends after it: look through the
  // fewer of the two.
  const size_t bucket = BucketOf(CellOf(point.x));
  const auto& byLeft = TheGrid().byLeft[bucket];
  const auto& byRight = TheGrid().byRight[bucket];
  const size_t startsBefore = FirstAbove(byLeft, point.x);
  const size_t endsAfter = FirstAbove(byRight, point.x);
  auto holds = [&](const GroundSkin* other) {
    return other != this && &other->world() == &world() && other->Box().Contains(point);
  };
  if (startsBefore <= byRight.size() - endsAfter) {
    for (size_t i = 0; i < startsBefore; ++i)
      if (holds(byLeft[i].value)) return true;
  } else {
    for (size_t i = endsAfter; i < byRight.size(); ++i)
      if (holds(byRight[i].value)) return true;
  }
  return false;
}

engine::Vec2 GroundSkin::Probe(const engine::Rect& box, int side) {
  return {side == 0 ? box.x - kReach : box.x + box.w + kReach, box.y + box.h - kBelowSurface};
}

void GroundSkin::UpdateCaps() {
  const engine::Rect box = Box();
  SetCaps(!Covered(Probe(box, 0)), !Covered(Probe(box, 1)));
}

void GroundSkin::SetCaps(bool left, bool right) {
  m_leftCapped = left;
  m_rightCapped = right;
  const engine::Rect box = Box();
  FileEnd(0, left, Probe(box, 0));
  FileEnd(1, right, Probe(box, 1));
  if (m_edgeLeft) m_edgeLeft->SetEnabled(m_leftCapped);
  if (m_edgeRight) m_edgeRight->SetEnabled(m_rightCapped);
}

void GroundSkin::Apply() {
  const std::string_view material = CurrentMaterialName();
  if (m_material != material) m_material = material;
  if (m_material != m_shownMaterial) {
    Show(m_tile, m_material, shape, m_templateSprites[0]);
    Show(m_edgeLeft, m_material, "edge_left", m_templateSprites[1]);
    Show(m_edgeRight, m_material, "edge_right", m_templateSprites[2]);
    m_shownMaterial = m_material;
  }
  SortByHeight();
  const engine::Rect box = Box();
  Register(box);
  UpdateCaps();
  // A piece placed can only close the open ends of the pieces already placed, never open one:
  // an end it now covers loses its cap. The open ends are filed by where they probe, so only the
  // ones within this piece's columns are looked at (re-capping every piece it met rescanned all
  // the others for each: a thousand overlapping pieces took minutes to place).
  static std::vector<OpenEnd> closed = [] {
    std::vector<OpenEnd> v;
    v.reserve(4 * kBucketRoom);
    return v;
  }();
  closed.clear();
  for (long long cell = CellOf(box.x), last = LastCellOf(box.x, box.w); cell <= last; ++cell) {
    const auto& ends = TheGrid().ends[BucketOf(cell)];
    for (size_t i = FirstAtLeast(ends, box.x); i < ends.size() && ends[i].key < box.x + box.w; ++i) {
      const OpenEnd& end = ends[i].value;
      if (end.piece != this && &end.piece->world() == &world() && box.Contains(Probe(end.piece->Box(), end.side)))
        closed.push_back(end);
    }
  }
  for (const OpenEnd& end : closed)
    end.piece->SetCaps(end.piece->m_leftCapped && end.side != 0, end.piece->m_rightCapped && end.side != 1);
}
