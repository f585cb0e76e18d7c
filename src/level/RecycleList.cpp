/*
 * Parses the pool list from JSON and turns its entries into bins of an object pool. Load fetches
 * the document and hands it to FromJson, which logs faults by key and keeps what is usable;
 * Contains and RegisterBins then work on the resulting vector in document order.
 */
#include "level/RecycleList.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"

RecycleList RecycleList::FromJson(const nlohmann::json& value, std::string_view file) {
  RecycleList list;
  engine::Fields root(value, file);
  const size_t n = root.ArraySize("recycleList");
  // Any of these faults gives an empty list and leaves before the report of unknown keys at the
  // end.
  if (!value.is_object() || !value.contains("recycleList") || !value["recycleList"].is_array()) {
    root.Error("recycleList", "the pool list needs a list of entries");
    return list;
  }
  list.recycleList.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    engine::Fields f = root.Element("recycleList", i);
    RecycleData d;
    if (!f.Get("prefab", d.prefab) || d.prefab.empty()) {
      f.Error("prefab", "entry has no template; skipped");
      continue;
    }
    f.Get("startCount", d.startCount);
    f.Get("allocateCount", d.allocateCount);
    // A bad count is replaced and the entry kept: startCount -3 becomes 0, allocateCount 0 becomes
    // 1.
    if (d.startCount < 0) {
      f.Error("startCount", "must not be negative; 0 is used");
      d.startCount = 0;
    }
    if (d.allocateCount < 1) {
      f.Error("allocateCount", "must be at least 1; 1 is used");
      d.allocateCount = 1;
    }
    list.recycleList.push_back(std::move(d));
  }
  root.ReportUnknownKeys("the pool list");
  return list;
}

RecycleList RecycleList::Load() {
  const nlohmann::json* j = engine::Resources::LoadJson(kResource);
  if (!j) return {};
  return FromJson(*j, engine::Resources::Resolve(kResource).string());
}

bool RecycleList::Contains(std::string_view prefab) const {
  for (const RecycleData& d : recycleList)
    if (d.prefab == prefab) return true;
  return false;
}

// Entries are not merged: a template listed twice is offered to the pool twice.
int RecycleList::RegisterBins(engine::ObjectPool& pool) const {
  int made = 0;
  for (const RecycleData& d : recycleList)
    if (pool.CreateBin(d.prefab, d.startCount, d.allocateCount)) ++made;
  return made;
}
