/*
 * Carries a section item through its life: Save writes position, parent and sorting orders under
 * the keys that Load later reads. Load only notes the parent's id, because the parent may not be
 * loaded yet; OnSpawn resolves it with FindItem once the whole section is there. Attached children
 * are kept as object ids, which OnDespawn uses to detach them before the item goes back to the
 * pool.
 */
#include "level/LevelItem.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SpriteRenderer.h"
#include "level/SectionItemReader.h"
#include "level/SectionItemWriter.h"
#include "presentation/BreakEffect.h"

namespace {
// Renderers of the item being saved or loaded; kept to spare an allocation per item.
std::vector<engine::SpriteRenderer*>& RendererScratch() {
  // One list serves every Save and Load, so each clears it before filling and its contents last
  // only until the next call.
  static std::vector<engine::SpriteRenderer*> scratch;
  return scratch;
}

// "srLayer" followed by a child object's name, in a stack buffer; empty when too long.
constexpr std::string_view kSortingKey = "srLayer";
std::string_view ChildSortingKey(char (&buffer)[128], std::string_view childName) {
  // The key may take up to 127 characters: after the 7 of "srLayer", a child name of 120 fits and
  // one of 121 yields an empty key, which callers skip.
  if (kSortingKey.size() + childName.size() >= sizeof buffer) return {};
  std::memcpy(buffer, kSortingKey.data(), kSortingKey.size());
  std::memcpy(buffer + kSortingKey.size(), childName.data(), childName.size());
  return {buffer, kSortingKey.size() + childName.size()};
}
}  // namespace

engine::GameObject& LevelItem::Save(SectionItemWriter& document) {
  engine::GameObject& go = gameObject();
  document.WriteInt("id", static_cast<int>(go.id().slot));
  engine::Vec2 p = transform().localPosition();
  document.WriteDouble("x", p.x);
  document.WriteDouble("y", p.y);
  engine::GameObject* parentObject = parent.valid() ? world().Get(parent) : nullptr;
  // The object's slot serves as its id here, matching the "id" written above; -1 stands for no
  // parent, and OnSpawn tests for it.
  document.WriteInt("parent", parentObject ? static_cast<int>(parentObject->id().slot) : -1);
  auto& renderers = RendererScratch();
  renderers.clear();
  go.GetComponentsInChildren(renderers, true);
  char buffer[128];
  for (engine::SpriteRenderer* sr : renderers) {
    if (&sr->gameObject() == &go) {
      document.WriteInt(kSortingKey, sr->sortingOrder());
    } else {
      std::string_view key = ChildSortingKey(buffer, sr->gameObject().name());
      if (!key.empty()) document.WriteInt(key, sr->sortingOrder());
    }
  }
  return go;
}

void LevelItem::Load(const SectionItemReader& document, engine::Vec2 offset) {
  instanceID = document.ReadInt("id");
  parentInstanceID = document.ReadInt("parent");
  const float x = document.ReadFloat("x");
  const float y = document.ReadFloat("y");
  // The saved position is relative to the section: x 3 with an offset of 40 places the item at 43.
  transform().SetLocalPosition({offset.x + x, offset.y + y});
  auto& renderers = RendererScratch();
  renderers.clear();
  gameObject().GetComponentsInChildren(renderers, true);
  char buffer[128];
  for (engine::SpriteRenderer* sr : renderers) {
    std::optional<int> order;
    if (&sr->gameObject() == &gameObject()) order = document.TryReadInt(kSortingKey);
    // A renderer on the item itself falls back to the key with its object's name; a child named
    // "Tile" reads only "srLayerTile".
    if (!order) {
      std::string_view key = ChildSortingKey(buffer, sr->gameObject().name());
      if (!key.empty()) order = document.TryReadInt(key);
    }
    // Without a key the renderer keeps the order it already has.
    if (order) sr->SetSortingOrder(*order);
  }
}

void LevelItem::SetLinkIndex(std::span<const std::pair<int, int>> sortedIds, std::span<LevelItem* const> items) {
  // Only views are kept, so both arrays must outlive the linking; empty spans switch FindItem back
  // to walking the list.
  s_linkIds = sortedIds;
  s_linkItems = items;
}

LevelItem* LevelItem::FindItem(std::span<LevelItem* const> items, int id) {
  // The index holds positions in one particular list, so it is used only when the same storage and
  // length are passed in.
  if (items.data() == s_linkItems.data() && items.size() == s_linkItems.size() && !s_linkIds.empty()) {
    // Pairs sort by id, then by position: the first of an id is the first in list order.
    auto it = std::lower_bound(s_linkIds.begin(), s_linkIds.end(), std::pair<int, int>{id, -1});
    // Position -1 sorts before every real one: with pairs {5,0}, {7,1}, {7,3}, looking for 7 lands
    // on {7,1} and gives items[1].
    return it != s_linkIds.end() && it->first == id ? items[static_cast<size_t>(it->second)] : nullptr;
  }
  for (LevelItem* item : items)
    if (item && item->instanceID == id) return item;
  return nullptr;
}

void LevelItem::OnSpawn(std::span<LevelItem* const> items) {
  if (parentInstanceID == -1) return;
  LevelItem* item = FindItem(items, parentInstanceID);
  if (!item) return;
  // The transform refuses a link that would make a cycle (an item naming itself, or two items
  // naming each other); such an item stays unattached.
  transform().SetParent(&item->transform(), true);
  // Recorded only if the link took hold, so the list never names a child the transform refused.
  if (transform().parent() == &item->transform()) item->m_levelItemChildren.push_back(gameObject().id());
}

void LevelItem::OnDespawn() { DeParentChildren(); }

void LevelItem::DeParentChildren() {
  for (auto it = m_levelItemChildren.rbegin(); it != m_levelItemChildren.rend(); ++it) {
    // Children are looked up by id because one may have been destroyed since it was attached.
    engine::GameObject* child = world().Get(*it);
    if (child && child->transform().parent() == &transform()) child->transform().SetParent(nullptr, true);
  }
  m_levelItemChildren.clear();
}

void LevelItem::Despawn(LevelItem* item) {
  if (!item) return;
  // Detaching comes first, so children still attached don't go to the pool along with their
  // parent.
  item->OnDespawn();
  if (auto* pool = engine::ObjectPool::instance())
    pool->Despawn(&item->gameObject());
  else
    item->world().Destroy(&item->gameObject());
}

engine::GameObject* LevelItem::PlayBreakEffect(std::string_view effectPrefab) {
  auto* pool = engine::ObjectPool::instance();
  if (!pool || effectPrefab.empty()) return nullptr;
  engine::GameObject* effect = pool->Spawn(effectPrefab, transform().position());
  if (effect)
    if (auto* breakEffect = effect->GetComponent<BreakEffect>()) breakEffect->PlayBreakEffect();
  return effect;
}

std::vector<LevelItem*> LevelItem::LevelItemChildren() const {
  std::vector<LevelItem*> out;
  for (engine::ObjectId id : m_levelItemChildren)
    if (engine::GameObject* go = world().Get(id))
      if (auto* item = go->GetComponent<LevelItem>()) out.push_back(item);
  return out;
}
