/*
 * Keeps instances of each template in a bin and moves them between free and in use instead of
 * making and destroying them. m_binIndex maps a template name to its bin, and m_entries maps each
 * live instance to its bin and state. When an object is released, ObjectReleased erases its entry
 * at once but only marks the bin stale; Compact later drops the dead pointers. Code that reads a
 * bin's lists therefore has to call Compact first.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
ObjectPool* g_pool = nullptr;
int g_startCountScale = 1;
}  // namespace

void ObjectPool::SetStartCountScale(int scale) { g_startCountScale = std::max(1, scale); }
int ObjectPool::startCountScale() { return g_startCountScale; }

ObjectPool::ObjectPool(World& world) : m_world(world), m_previous(g_pool) {
  g_pool = this;
  m_world.AddSystem(this);
}

ObjectPool::~ObjectPool() {
  m_world.RemoveSystem(this);
  // Gives the role back to the pool that was current when this one was made, which relies on pools
  // going in reverse order of creation.
  if (g_pool == this) g_pool = m_previous;
}

ObjectPool* ObjectPool::instance() { return g_pool; }

int ObjectPool::FindBinIndex(std::string_view templateName) const {
  auto it = m_binIndex.find(templateName);
  return it == m_binIndex.end() ? -1 : it->second;
}

bool ObjectPool::HasBin(std::string_view templateName) const { return FindBinIndex(templateName) >= 0; }

bool ObjectPool::Grow(int binIndex, int count) {
  // The name is copied: instantiating may register further bins and move m_bins.
  const std::string name = m_bins[static_cast<size_t>(binIndex)].templateName;
  // Released objects leave first: a new instance may be given a released one's address.
  for (size_t b = 0; b < m_bins.size(); ++b) Compact(static_cast<int>(b));
  for (int i = 0; i < count; ++i) {
    GameObject* go = Templates::Instantiate(m_world, name);
    if (!go) return false;
    go->SetActive(false);
    Bin& bin = m_bins[static_cast<size_t>(binIndex)];
    bin.all.push_back(go);
    bin.free.push_back(go);
    m_entries[go] = Entry{binIndex, false};
  }
  return true;
}

bool ObjectPool::CreateBin(std::string_view templateName, int startCount, int allocateCount) {
  if (HasBin(templateName)) return true;
  if (!Templates::Exists(templateName)) {
    Log::Errorf("pool: template '{}' does not exist", templateName);
    return false;
  }
  // A start count of 5 at scale 3 makes 15 instances; a negative one makes none.
  startCount = std::max(0, startCount) * g_startCountScale;
  int index = static_cast<int>(m_bins.size());
  m_bins.push_back(Bin{std::string(templateName), std::max(1, allocateCount), std::max(0, startCount), 0, {}, {}});
  m_bins.back().all.reserve(static_cast<size_t>(std::max(0, startCount)) + 8);
  m_bins.back().free.reserve(static_cast<size_t>(std::max(0, startCount)) + 8);
  // Indexed before Grow, so a lookup made while instantiating finds this bin and does not add a
  // second.
  m_binIndex[std::string(templateName)] = index;
  return Grow(index, std::max(0, startCount));
}

GameObject* ObjectPool::Spawn(std::string_view templateName, Vec2 position, float rotation, Transform* parent) {
  int index = FindBinIndex(templateName);
  if (index < 0) {
    Log::Warningf("pool: no bin for template '{}'; making one", templateName);
    if (!CreateBin(templateName, 0, 1)) return nullptr;
    index = FindBinIndex(templateName);
  }
  Compact(index);
  if (m_bins[static_cast<size_t>(index)].free.empty()) {
    if (!Grow(index, m_bins[static_cast<size_t>(index)].allocateCount)) return nullptr;
  }
  // Taken only now, because Grow may move m_bins.
  Bin& bin = m_bins[static_cast<size_t>(index)];
  GameObject* go = bin.free.back();
  bin.free.pop_back();
  // With 10 instances and 7 left free after the pop, 3 are in use.
  bin.peakInUse = std::max(bin.peakInUse, static_cast<int>(bin.all.size() - bin.free.size()));
  m_entries[go].inUse = true;
  ++go->m_spawnCount;
  go->transform().SetParent(parent, false);
  go->transform().SetPosition(position);
  go->transform().SetRotation(rotation);
  // Activated last, so whatever runs on activation sees the final parent and place.
  go->SetActive(true);
  return go;
}

void ObjectPool::Despawn(GameObject* object) {
  if (!object) return;
  auto it = m_entries.find(object);
  if (it == m_entries.end()) {
    m_world.Destroy(object);
    return;
  }
  // A second push would put the object in the free list twice and let two callers get it.
  if (!it->second.inUse) return;
  Compact(it->second.bin);
  // Cleared before deactivating, so a Despawn of the same object from within SetActive does
  // nothing; the object joins the free list only at the end, so a nested Spawn cannot hand it out
  // half reset.
  it->second.inUse = false;
  object->SetActive(false);
  object->transform().SetParent(nullptr, true);
  m_bins[static_cast<size_t>(it->second.bin)].free.push_back(object);
}

bool ObjectPool::IsSpawned(const GameObject* object) const {
  auto it = m_entries.find(object);
  return it != m_entries.end() && it->second.inUse;
}

bool ObjectPool::IsPooled(const GameObject* object) const { return m_entries.count(object) > 0; }

void ObjectPool::Stats(std::vector<BinStats>& out) const {
  for (size_t b = 0; b < m_bins.size(); ++b) Compact(static_cast<int>(b));
  for (const Bin& b : m_bins)
    out.push_back(BinStats{b.templateName, static_cast<int>(b.all.size()),
                           static_cast<int>(b.all.size() - b.free.size()), b.startCount, b.peakInUse});
}

int ObjectPool::inUseCount() const {
  for (size_t b = 0; b < m_bins.size(); ++b) Compact(static_cast<int>(b));
  int n = 0;
  for (const Bin& b : m_bins) n += static_cast<int>(b.all.size() - b.free.size());
  return n;
}

void ObjectPool::SpawnedObjects(std::vector<GameObject*>& out) const {
  // Reads m_entries, from which released objects are already gone, so no Compact is needed; the
  // order is unspecified.
  for (const auto& [go, e] : m_entries)
    if (e.inUse) out.push_back(const_cast<GameObject*>(go));
}

void ObjectPool::ObjectReleased(GameObject& object) {
  auto it = m_entries.find(&object);
  if (it == m_entries.end()) return;
  m_bins[static_cast<size_t>(it->second.bin)].stale = true;
  m_entries.erase(it);
}

void ObjectPool::Compact(int binIndex) const {
  Bin& bin = m_bins[static_cast<size_t>(binIndex)];
  if (!bin.stale) return;
  bin.stale = false;
  auto released = [&](GameObject* go) {
    auto it = m_entries.find(go);
    // The address may have been reused by an instance of another bin, so an entry alone does not
    // prove it still belongs here.
    return it == m_entries.end() || it->second.bin != binIndex;
  };
  bin.all.erase(std::remove_if(bin.all.begin(), bin.all.end(), released), bin.all.end());
  bin.free.erase(std::remove_if(bin.free.begin(), bin.free.end(), released), bin.free.end());
}

}  // namespace engine
