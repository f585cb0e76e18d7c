/*
 * Turns JSON object descriptions into trees of game objects. Instantiate finds the template's JSON
 * and its file, Build makes the root dormant, applies its placement, attaches and fills its
 * components, then calls itself for the children. A "template" key makes Build construct the named
 * template first and lay the current object's keys over the result. Nothing wakes until the whole
 * tree stands: Instantiate and InstantiateJson call World::Awaken on the root at the end, while a
 * direct caller of Build must do so itself. The set of checked files is shared by the whole
 * process.
 */
#include "engine/assets/Templates.h"

#include <set>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRef.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Counts template includes and child levels together, starting at 0, so depth 16 is still built
// and depth 17 is refused.
constexpr int kMaxDepth = 16;  // guards against a template that includes itself

std::string TemplatePath(std::string_view name) { return "Templates/" + std::string(name); }

/// Template files whose keys were checked: a pooled template is built hundreds of times, and its
/// unknown keys are the same each time, so only the first build of a file checks (and reports).
std::set<std::string, std::less<>>& CheckedFiles() {
  static std::set<std::string, std::less<>> files;
  return files;
}

// True only for the call that inserts the file. It is marked before its build starts, so a
// template met twice within one tree is checked once.
bool FirstBuildOf(const std::string& file) { return CheckedFiles().insert(file).second; }

// Touches only what the JSON names, so an object laid over a template keeps the template's values
// for the keys it leaves out. A layer out of range, such as 32, is reported and the old layer
// stays.
void ApplyPlacement(GameObject& go, const Fields& f) {
  std::string name;
  if (f.Get("name", name)) go.SetName(name);
  int layer = go.layer();
  if (f.Get("layer", layer)) {
    if (layer < 0 || layer > 31)
      f.Error("layer", "must be 0..31");
    else
      go.SetLayer(layer);
  }
  Vec2 p = go.transform().localPosition();
  if (f.Get("position", p)) go.transform().SetLocalPosition(p);
  float r = 0.0f;
  if (f.Get("rotation", r)) go.transform().SetLocalRotation(r);
  Vec2 s{1, 1};
  if (f.Get("scale", s)) go.transform().SetLocalScale(s);
  bool m = false;
  if (f.Get("mirror", m)) go.transform().SetLocalMirror(m);
  bool active = true;
  if (f.Get("active", active)) go.SetActive(active);
}
// Each scene reference the component declares takes its path (or list of paths) from its key;
// a list of objects takes each object's path from its entry key.
void ReadSceneRefs(Component& c, const Fields& f) {
  // A component's references form a linked list. A reference whose key is absent is left as it
  // was.
  for (SceneRefBase* r = c.sceneRefs(); r; r = r->next()) {
    if (const char* entry = r->entryKey()) {
      if (!f.Has(r->key())) continue;
      std::vector<std::string> paths(f.ArraySize(r->key()));
      // An entry without a path leaves an empty string in its slot, so paths stay aligned with the
      // entries: three entries with the second lacking a path give "A", "", "B".
      for (size_t i = 0; i < paths.size(); ++i) f.Element(r->key(), i).Get(entry, paths[i]);
      r->SetPaths(std::move(paths));
    } else if (r->isList()) {
      std::vector<std::string> paths;
      if (f.Get(r->key(), paths)) r->SetPaths(std::move(paths));
    } else if (std::string path; f.Get(r->key(), path)) {
      r->SetPath(std::move(path));
    }
  }
}
}  // namespace

// Only looks for the file and does not parse it, so a malformed template exists here although Get
// returns nullptr for it.
bool Templates::Exists(std::string_view name) {
  return !name.empty() && !Resources::Resolve(TemplatePath(name)).empty();
}

const nlohmann::json* Templates::Get(std::string_view name) {
  if (name.empty()) return nullptr;
  return Resources::LoadJson(TemplatePath(name));
}

void Templates::ForgetCheckedFiles() { CheckedFiles().clear(); }

// The reference paths are set first, so they are already in place when the component's own
// Deserialize runs.
void Templates::Deserialize(Component& component, const Fields& fields) {
  ReadSceneRefs(component, fields);
  component.Deserialize(fields);
}

// This form always asks for the key check and does not consult the set of checked files.
GameObject* Templates::Build(World& world, const nlohmann::json& object, std::string_view file, const std::string& path,
                             Transform* parent, int depth) {
  return Build(world, object, file, path, parent, depth, true);
}

GameObject* Templates::Build(World& world, const nlohmann::json& object, std::string_view file, const std::string& path,
                             Transform* parent, int depth, bool checkKeys) {
  if (depth > kMaxDepth) {
    Log::DataError(file, path, "templates nest too deeply (does a template include itself?)");
    return nullptr;
  }
  if (!object.is_object()) {
    Log::DataError(file, path, "expected an object");
    return nullptr;
  }
  // Errors from here on carry the file and the path inside it, which grows with the recursion: the
  // second child of the root's first child is found under two nested "children" indexes.
  Fields f(object, file, path, checkKeys);
  std::string base;
  GameObject* go = nullptr;
  if (f.Get("template", base)) {
    const nlohmann::json* t = Get(base);
    if (!t) {
      f.Error("template", "names a template that does not exist: '" + base + "'");
      return nullptr;
    }
    std::string baseFile = Resources::Resolve(TemplatePath(base)).string();
    // The base is a file of its own: its path restarts at "" and its own first build decides the
    // key check, whatever checkKeys says here. It gets the same parent, since it becomes this very
    // object and not a child of it.
    go = Build(world, *t, baseFile, "", parent, depth + 1, FirstBuildOf(baseFile));
    if (!go) return nullptr;
    // Runs after the inner Build has set its own base, so with nested includes the outermost
    // template name wins.
    go->SetTemplateName(base);
  } else {
    go = world.CreateDormant("GameObject", parent);
  }
  ApplyPlacement(*go, f);

  size_t n = f.ArraySize("components");
  // Components listed here are added to those a base template already brought; they do not replace
  // them. A faulty entry is skipped and the rest are still built.
  for (size_t i = 0; i < n; ++i) {
    Fields cf = f.Element("components", i);
    std::string type;
    if (!cf.Get("type", type)) {
      cf.Error("type", "every component needs a type");
      continue;
    }
    auto c = ComponentRegistry::Create(type);
    if (!c) {
      cf.Error("type", "unknown component '" + type + "'");
      continue;
    }
    // Attached before it is filled, so Deserialize runs on a component that already belongs to its
    // object. The raw pointer is taken because ownership moves into the object.
    Component* raw = go->AddComponent(std::move(c));
    Deserialize(*raw, cf);
    cf.ReportUnknownKeys("component '" + type + "'");
  }
  size_t kids = f.ArraySize("children");
  f.ReportUnknownKeys("object '" + go->name() + "'", {"components", "children"});
  // A child that fails to build is left out without failing its parent. The direct index into
  // "children" is reached only when ArraySize has counted elements there.
  for (size_t i = 0; i < kids; ++i) {
    const auto& child = object["children"][i];
    Build(world, child, file, f.KeyPath("children") + "[" + std::to_string(i) + "]", &go->transform(), depth + 1,
          checkKeys);
  }
  return go;
}

GameObject* Templates::Instantiate(World& world, std::string_view name, Vec2 position, float rotation,
                                   Transform* parent) {
  const nlohmann::json* t = Get(name);
  if (!t) {
    Log::Errorf("template '{}' not found (looked for {}.json under the asset folders)", name, TemplatePath(name));
    return nullptr;
  }
  std::string file = Resources::Resolve(TemplatePath(name)).string();
  GameObject* go = Build(world, *t, file, "", parent, 0, FirstBuildOf(file));
  if (!go) return nullptr;
  // Replaces the name that Build may have set from an included base, so the object carries the
  // name it was asked for by.
  go->SetTemplateName(std::string(name));
  // The default name stands for "no name given", so an unnamed template takes its own name.
  if (go->name() == "GameObject") go->SetName(std::string(name));
  // Overrides the root's position and rotation from the JSON, while its scale and mirror stay.
  // Done before Awaken so that Awake and OnEnable see the final placement.
  go->transform().SetPosition(position);
  go->transform().SetRotation(rotation);
  world.Awaken(*go);
  return go;
}

GameObject* Templates::InstantiateJson(World& world, const nlohmann::json& object, std::string_view file,
                                       Transform* parent) {
  GameObject* go = Build(world, object, file, "", parent);
  if (go) world.Awaken(*go);
  return go;
}

}  // namespace engine
