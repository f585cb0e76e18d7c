/*
 * Builds a section's items as live objects in a temporary world and serialises them to BSON.
 * Export makes three passes: it creates and configures the items, translates parent references,
 * then writes the document. Faults are found in the first pass, before any BSON exists, so a
 * refused source yields no partial document. Parents wait for the second pass because an item may
 * name one that comes later in the source.
 */
#include "level/SectionExporter.h"

#include <bson/bson.h>
#include <fmt/format.h>

#include <map>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelItem.h"
#include "level/SectionItemWriter.h"

namespace {
// What the first pass keeps of an item for the later two. The pointers are good only while
// Export's local world lives. `item` stays null for a template without a LevelItem, and
// sourceParent is an id from the source, not an index.
struct BuiltItem {
  engine::GameObject* object = nullptr;
  LevelItem* item = nullptr;
  std::string prefab;
  int sourceParent = -1;
};

// An empty name selects the renderers on the object itself, any other name those on descendants so
// called: {"": 3, "Wheel": 5} gives the root 3 and every descendant named Wheel 5. A name that
// matches nothing is a fault. Orders set before a fault stay set, which does no harm as Export
// then refuses the source.
bool ApplySortingOrders(engine::GameObject& go, const engine::Fields& f, std::string& fault) {
  if (!f.Has("sortingOrder")) return true;
  const nlohmann::json& orders = f.json()["sortingOrder"];
  if (!orders.is_object()) {
    fault = "expected an object of renderer name to sorting order";
    f.Error("sortingOrder", fault);
    return false;
  }
  std::vector<engine::SpriteRenderer*> renderers;
  go.GetComponentsInChildren(renderers, true);
  for (const auto& [name, value] : orders.items()) {
    if (!value.is_number_integer()) {
      fault = "'" + name + "': expected a whole number";
      f.Error("sortingOrder." + name, "expected a whole number");
      return false;
    }
    bool found = false;
    for (engine::SpriteRenderer* sr : renderers) {
      const bool own = &sr->gameObject() == &go;
      if ((name.empty() && own) || (!name.empty() && !own && sr->gameObject().name() == name)) {
        sr->SetSortingOrder(value.get<int>());
        found = true;
      }
    }
    if (!found) {
      fault = "'" + name + "': the template has no sprite renderer there";
      f.Error("sortingOrder." + name, "the template has no sprite renderer there");
      return false;
    }
  }
  return true;
}
}  // namespace

std::optional<std::vector<std::uint8_t>> SectionExporter::Export(const nlohmann::json& source,
                                                                 std::string_view sectionName, Fault* fault) {
  const std::string file = fmt::format("sections/{}", sectionName);
  engine::Fields root(source, file);
  // Fills `fault` and gives the empty result, but logs nothing: the message must be logged before
  // this is called.
  auto refuse = [&](int item, std::string key, std::string what) -> std::optional<std::vector<std::uint8_t>> {
    if (fault) *fault = {item, std::move(key), std::move(what)};
    return std::nullopt;
  };
  if (!source.is_object()) {
    engine::Log::DataError(file, "", "a section source must be an object");
    return refuse(-1, "", "a section source must be an object");
  }
  double width = 0.0;
  if (!root.Get("width", width)) {
    root.Error("width", "required key is missing");
    return refuse(-1, "width", "required key is missing");
  }
  const size_t count = root.ArraySize("items");
  // Only an "items" of the wrong type is refused here; a source without the key passes.
  if (source.contains("items") && !source["items"].is_array()) {
    root.Error("items", "expected a list of items");
    return refuse(-1, "items", "expected a list of items");
  }

  engine::World world;
  engine::Physics2D physics(world);  // templates with colliders expect a physics world
  std::vector<BuiltItem> built;
  std::map<int, size_t> bySourceId;
  built.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    engine::Fields f = root.Element("items", i);
    BuiltItem b;
    if (!f.Get("prefab", b.prefab) || b.prefab.empty()) {
      f.Error("prefab", "every item names its template");
      return refuse(static_cast<int>(i), "prefab", "every item names its template");
    }
    b.object = engine::Templates::Instantiate(world, b.prefab);
    if (!b.object) {
      f.Error("prefab", "names no object template: '" + b.prefab + "'");
      return refuse(static_cast<int>(i), "prefab", "names no object template: '" + b.prefab + "'");
    }
    b.item = b.object->GetComponent<LevelItem>();
    if (b.item && f.Has("fields")) b.item->Deserialize(f.Child("fields"));
    engine::Vec2 p;
    f.Get("x", p.x);
    f.Get("y", p.y);
    b.object->transform().SetLocalPosition(p);
    std::string sortingFault;
    if (!ApplySortingOrders(*b.object, f, sortingFault))
      return refuse(static_cast<int>(i), "sortingOrder", sortingFault);
    // The index stands in for a missing id and can clash with an explicit one: if item 0 has id 1
    // and item 1 has none, item 1 is refused as a duplicate.
    int id = static_cast<int>(i);
    f.Get("id", id);
    f.Get("parent", b.sourceParent);
    if (!bySourceId.emplace(id, i).second) {
      f.Error("id", fmt::format("id {} is used by an earlier item", id));
      return refuse(static_cast<int>(i), "id", fmt::format("id {} is used by an earlier item", id));
    }
    built.push_back(std::move(b));
  }
  for (size_t i = 0; i < built.size(); ++i) {
    BuiltItem& b = built[i];
    // -1 means no parent, so an item given the id -1 cannot be referred to.
    if (!b.item || b.sourceParent == -1) continue;
    auto it = bySourceId.find(b.sourceParent);
    // An unknown parent stays unknown in the document: the game leaves such an item unattached.
    if (it != bySourceId.end()) b.item->parent = built[it->second].object->id();
  }

  bson_t doc;
  bson_init(&doc);
  bson_append_double(&doc, "width", -1, width);
  // Every item was built or the export refused, so this count matches the keys "0" to length - 1
  // written below.
  bson_append_int32(&doc, "length", -1, static_cast<int>(built.size()));
  for (size_t i = 0; i < built.size(); ++i) {
    const std::string key = std::to_string(i);
    bson_t itemDoc;
    // libbson allows no append to `doc` while this child is open, so the matching end call must
    // come before the next item.
    bson_append_document_begin(&doc, key.c_str(), -1, &itemDoc);
    SectionItemWriter writer(itemDoc);
    writer.WriteString("prefab", built[i].prefab);
    if (built[i].item) built[i].item->Save(writer);
    bson_append_document_end(&doc, &itemDoc);
  }
  const std::uint8_t* data = bson_get_data(&doc);
  // The data pointer refers to the buffer inside `doc`, so the bytes are copied out before it is
  // destroyed.
  std::vector<std::uint8_t> bytes(data, data + doc.len);
  bson_destroy(&doc);
  return bytes;
}
