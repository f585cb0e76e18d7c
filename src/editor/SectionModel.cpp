/*
 * Converts a level section between its JSON source and an editable model, and looks items up by
 * handle or id. FromSource checks types as it goes and gives up at the first wrong one; keys with
 * no member of their own go to the extra objects, which ToSource writes back after the known keys.
 * On load an item's id falls back to its index, and ToSource leaves an id out when that fallback
 * would restore it and no parent refers to it.
 */
#include "editor/SectionModel.h"

#include <algorithm>
#include <set>

namespace {
using Json = nlohmann::ordered_json;

// A missing key is a success that leaves out alone, so the member's default stands; false means
// only a value of the wrong type, null included.
bool ReadNumber(const Json& obj, const char* key, double& out, const std::string& where, std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_number()) {
    error = where + key + ": expected a number";
    return false;
  }
  out = it->get<double>();
  return true;
}

bool ReadInt(const Json& obj, const char* key, int& out, const std::string& where, std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_number_integer()) {
    error = where + key + ": expected a whole number";
    return false;
  }
  out = it->get<int>();
  return true;
}

// Must list the keys FromSource reads by name. One left out would also land in extra, and
// ToSource, writing extra last, would put the loaded value over the edited one.
bool KnownItemKey(const std::string& k) {
  return k == "prefab" || k == "id" || k == "parent" || k == "x" || k == "y" || k == "fields" || k == "sortingOrder";
}
}  // namespace

std::optional<SectionModel> SectionModel::FromSource(const Json& source, std::string& error) {
  if (!source.is_object()) {
    error = "a section source must be an object";
    return std::nullopt;
  }
  SectionModel m;
  auto w = source.find("width");
  if (w == source.end() || !w->is_number()) {
    error = "width: required, a number of world units";
    return std::nullopt;
  }
  m.width = w->get<double>();
  if (auto f = source.find("levelSection"); f != source.end()) {
    m.flags = LevelSection::FromJson(*f, &error);
    if (!error.empty()) return std::nullopt;
    m.hasFlags = true;
  }
  auto items = source.find("items");
  if (items != source.end() && !items->is_array()) {
    error = "items: expected a list of items";
    return std::nullopt;
  }
  if (items != source.end()) {
    for (size_t i = 0; i < items->size(); ++i) {
      const Json& src = (*items)[i];
      const std::string where = "items[" + std::to_string(i) + "].";
      if (!src.is_object()) {
        error = "items[" + std::to_string(i) + "]: expected an object";
        return std::nullopt;
      }
      EditorItem item;
      // Handles start at 1 and source ids at 0: the first item gets uid 1 and id 0. The id is set
      // before ReadInt so that a missing "id" keeps the index.
      item.uid = static_cast<int>(i) + 1;
      item.id = static_cast<int>(i);
      auto p = src.find("prefab");
      if (p == src.end() || !p->is_string() || p->get_ref<const std::string&>().empty()) {
        error = where + "prefab: every item names its template";
        return std::nullopt;
      }
      item.prefab = p->get<std::string>();
      if (!ReadNumber(src, "x", item.x, where, error) || !ReadNumber(src, "y", item.y, where, error) ||
          !ReadInt(src, "id", item.id, where, error) || !ReadInt(src, "parent", item.parent, where, error))
        return std::nullopt;
      if (auto f = src.find("fields"); f != src.end()) {
        if (!f->is_object()) {
          error = where + "fields: expected an object of settings";
          return std::nullopt;
        }
        item.fields = *f;
      }
      // Taken as it is, with no type check; a null is the same as no key and is not written back.
      if (auto s = src.find("sortingOrder"); s != src.end()) item.sortingOrder = *s;
      for (auto it = src.begin(); it != src.end(); ++it)
        if (!KnownItemKey(it.key())) item.extra[it.key()] = it.value();
      m.items.push_back(std::move(item));
    }
  }
  for (auto it = source.begin(); it != source.end(); ++it)
    if (it.key() != "width" && it.key() != "levelSection" && it.key() != "items") m.extra[it.key()] = it.value();
  return m;
}

Json SectionModel::ToSource() const {
  Json out = Json::object();
  out["width"] = width;
  if (hasFlags) out["levelSection"] = flags.ToJson();
  // Ids that parents refer to are written even when they equal the index: with ids 0, 1, 2 and the
  // last item riding on 0, only the first item gets an "id". If the first of three unlinked items
  // is removed, ids 1 and 2 sit at indexes 0 and 1, so both are written.
  std::set<int> named;
  for (const EditorItem& i : items)
    if (i.parent != -1) named.insert(i.parent);
  Json list = Json::array();
  for (size_t index = 0; index < items.size(); ++index) {
    const EditorItem& i = items[index];
    Json j = Json::object();
    j["prefab"] = i.prefab;
    if (i.id != static_cast<int>(index) || named.count(i.id)) j["id"] = i.id;
    if (i.parent != -1) j["parent"] = i.parent;
    j["x"] = i.x;
    j["y"] = i.y;
    if (!i.fields.empty()) j["fields"] = i.fields;
    if (!i.sortingOrder.is_null()) j["sortingOrder"] = i.sortingOrder;
    for (auto it = i.extra.begin(); it != i.extra.end(); ++it) j[it.key()] = it.value();
    list.push_back(std::move(j));
  }
  out["items"] = std::move(list);
  for (auto it = extra.begin(); it != extra.end(); ++it) out[it.key()] = it.value();
  return out;
}

std::string SectionModel::ToText() const { return ToSource().dump(2) + "\n"; }

int SectionModel::IndexOfUid(int uid) const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].uid == uid) return static_cast<int>(i);
  return -1;
}

// The pointer leads into items, so adding or removing items can invalidate it; keep the uid
// instead.
const EditorItem* SectionModel::FindUid(int uid) const {
  const int i = IndexOfUid(uid);
  return i < 0 ? nullptr : &items[static_cast<size_t>(i)];
}

EditorItem* SectionModel::FindUid(int uid) {
  const int i = IndexOfUid(uid);
  return i < 0 ? nullptr : &items[static_cast<size_t>(i)];
}

const EditorItem* SectionModel::FindId(int id) const {
  for (const EditorItem& i : items)
    if (i.id == id) return &i;
  return nullptr;
}

int SectionModel::FreeId() const {
  int id = -1;
  // Indexes count too, being the ids items fall back to on load. Ids 0, 1, 2 give 3, which an item
  // appended at index 3 need not write; ids 0, 0 give 2; an empty model gives 0.
  for (size_t index = 0; index < items.size(); ++index) id = std::max({id, items[index].id, static_cast<int>(index)});
  return id + 1;
}

int SectionModel::FreeUid() const {
  // Starting from 0 makes the smallest result 1, so the default uid of a new EditorItem is never
  // handed out.
  int uid = 0;
  for (const EditorItem& i : items) uid = std::max(uid, i.uid);
  return uid + 1;
}
