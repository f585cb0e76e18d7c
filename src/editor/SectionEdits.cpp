/*
 * Builds each change to a section as a whole new state and hands it to the edit history. The
 * editing methods copy the current model, alter the copy and commit it, so a refusal part way
 * leaves the current state untouched. Items carry two numbers: callers name them by uid, while
 * parent links hold the id of another item, with -1 for none. Much of the work here is translating
 * between the two, so that riders follow their carrier and links survive copying and deletion.
 */
#include "editor/SectionEdits.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {
/// The source ids of `uids` and of every item riding on them, directly or not.
std::set<int> WithRiders(const SectionModel& m, const std::vector<int>& uids) {
  // Grows the set until a pass adds nothing. If C rides on B and B on A, starting from A the first
  // pass adds B, the second adds C and the third ends the loop. Since only a new uid counts as
  // growth, even a loop of parents terminates.
  std::set<int> moved;
  for (int uid : uids)
    if (const EditorItem* i = m.FindUid(uid)) moved.insert(i->uid);
  bool grew = true;
  while (grew) {
    grew = false;
    // Parents are stored as ids, so the uids gathered so far are turned into ids before each
    // search for riders.
    std::set<int> ids;
    for (const EditorItem& i : m.items)
      if (moved.count(i.uid)) ids.insert(i.id);
    for (const EditorItem& i : m.items)
      if (i.parent != -1 && ids.count(i.parent) && moved.insert(i.uid).second) grew = true;
  }
  return moved;
}
}  // namespace

int SectionEdits::Place(const std::string& prefab, double x, double y) {
  if (prefab.empty()) return 0;
  SectionModel next = model();
  EditorItem item;
  item.uid = next.FreeUid();
  item.id = next.FreeId();
  item.prefab = prefab;
  item.x = x;
  item.y = y;
  next.items.push_back(item);
  Commit(std::move(next), "Place");
  return item.uid;
}

bool SectionEdits::Move(const std::vector<int>& uids, double dx, double dy) {
  if (dx == 0.0 && dy == 0.0) return false;
  SectionModel next = model();
  // A set, so a rider that is also selected itself still moves only once.
  const std::set<int> moved = WithRiders(next, uids);
  for (EditorItem& i : next.items)
    if (moved.count(i.uid)) {
      i.x += dx;
      i.y += dy;
    }
  return Commit(std::move(next), "Move");
}

// Turns the target into an offset for Move, so riders shift by the same amount, and setting the
// position an item already has returns false.
bool SectionEdits::SetPosition(int uid, double x, double y) {
  const EditorItem* i = model().FindUid(uid);
  return i && Move({uid}, x - i->x, y - i->y);
}

bool SectionEdits::Link(int uid, int parentUid) {
  SectionModel next = model();
  EditorItem* item = next.FindUid(uid);
  if (!item) return false;
  if (parentUid == 0) {
    item->parent = -1;
    return Commit(std::move(next), "Unlink");
  }
  const EditorItem* parent = next.FindUid(parentUid);
  if (!parent || parent->uid == uid) return false;
  // A parent riding on the item would make a loop.
  if (WithRiders(next, {uid}).count(parentUid)) return false;
  item->parent = parent->id;
  return Commit(std::move(next), "Link");
}

bool SectionEdits::SetField(int uid, const std::string& key, const nlohmann::ordered_json& value) {
  if (key.empty()) return false;
  SectionModel next = model();
  EditorItem* item = next.FindUid(uid);
  if (!item) return false;
  if (value.is_null())
    item->fields.erase(key);
  else
    item->fields[key] = value;
  return Commit(std::move(next), "Change " + key);
}

bool SectionEdits::SetFields(int uid, const nlohmann::ordered_json& values) {
  if (!values.is_object()) return false;
  SectionModel next = model();
  EditorItem* item = next.FindUid(uid);
  if (!item) return false;
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (it->is_null())
      item->fields.erase(it.key());
    else
      item->fields[it.key()] = it.value();
  }
  return Commit(std::move(next), "Change");
}

bool SectionEdits::Delete(const std::vector<int>& uids) {
  SectionModel next = model();
  // Riders are not added here, unlike in Move: only the named items go.
  std::set<int> gone(uids.begin(), uids.end());
  std::set<int> goneIds;
  for (const EditorItem& i : next.items)
    if (gone.count(i.uid)) goneIds.insert(i.id);
  if (goneIds.empty()) return false;
  std::erase_if(next.items, [&](const EditorItem& i) { return gone.count(i.uid) > 0; });
  // A link is cut only when no remaining item bears the parent's id.
  for (EditorItem& i : next.items)
    if (i.parent != -1 && goneIds.count(i.parent) && !next.FindId(i.parent)) i.parent = -1;
  return Commit(std::move(next), "Delete");
}

std::vector<int> SectionEdits::Insert(const std::vector<EditorItem>& items, double dx, double dy,
                                      std::string_view label) {
  if (items.empty()) return {};
  SectionModel next = model();
  // All new ids are assigned before any copy is made, because a rider may come before its parent
  // in the list. With 10 as the first free id, items 3 and 4 become 10 and 11, and a copy that
  // rode on 3 now rides on 10.
  std::map<int, int> newIds;
  int id = next.FreeId();
  for (const EditorItem& i : items) newIds.emplace(i.id, id++);
  std::vector<int> uids;
  int uid = next.FreeUid();
  for (const EditorItem& src : items) {
    EditorItem copy = src;
    copy.uid = uid++;
    copy.id = newIds.at(src.id);
    if (auto it = newIds.find(src.parent); src.parent != -1 && it != newIds.end()) copy.parent = it->second;
    copy.x += dx;
    copy.y += dy;
    uids.push_back(copy.uid);
    next.items.push_back(std::move(copy));
  }
  Commit(std::move(next), std::string(label));
  return uids;
}

std::vector<int> SectionEdits::Duplicate(const std::vector<int>& uids, double dx, double dy) {
  return Insert(Copy(uids), dx, dy, "Duplicate");
}

std::vector<EditorItem> SectionEdits::Copy(const std::vector<int>& uids) const {
  std::set<int> wanted(uids.begin(), uids.end());
  std::vector<EditorItem> out;
  for (const EditorItem& i : model().items)
    if (wanted.count(i.uid)) out.push_back(i);
  return out;
}

bool SectionEdits::SetWidth(double width) {
  // Written as a negation so that NaN, which fails every comparison, is refused too; isfinite then
  // stops infinity.
  if (!(width > 0.0) || !std::isfinite(width)) return false;
  SectionModel next = model();
  next.width = width;
  return Commit(std::move(next), "Width");
}

bool SectionEdits::SetFlags(const LevelSection& flags) {
  SectionModel next = model();
  next.flags = flags;
  next.hasFlags = true;
  return Commit(std::move(next), "Flags");
}
