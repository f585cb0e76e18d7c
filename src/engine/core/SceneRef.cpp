/*
 * Turns the paths that components declare into objects and reports those that lead nowhere.
 * Constructing a reference links it into its owner's list; Wire later runs the typed resolver,
 * which looks paths up through FindObject. Failures end in Miss, which logs one line and raises a
 * counter shared by all references.
 */
#include "engine/core/SceneRef.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
int g_misses = 0;

std::string Demangled(const std::type_info& type) {
  int status = 0;
  // The demangler returns a malloc'd buffer, so it must be released with free rather than delete.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  std::string s = status == 0 && name ? name.get() : type.name();
  if (s.rfind("engine::", 0) == 0) s.erase(0, 8);
  return s;
}

// The nearest object up from go (itself included) that was made from a template.
const GameObject* TemplateRoot(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (!t->gameObject().templateName().empty()) return &t->gameObject();
  return nullptr;
}
}  // namespace

std::string scene_ref_detail::Lacks(const std::type_info& wanted) {
  return "names an object without a " + Demangled(wanted);
}

SceneRefBase::SceneRefBase(Component* owner, const char* key, std::string path, RefFrom from, RefNeed need, bool list)
    : m_owner(owner), m_key(key), m_path(std::move(path)), m_from(from), m_need(need), m_list(list) {
  // Walks to the tail so the list keeps the order in which the owner's references were
  // constructed.
  SceneRefBase** slot = &owner->m_sceneRefs;
  while (*slot) slot = &(*slot)->m_next;
  *slot = this;
}

void SceneRefBase::Wire() {
  if (m_wired) return;
  // Set before resolving, so a use of this reference during the look-up reads the current value
  // instead of starting a second one.
  m_wired = true;
  m_resolve(*this);
}

void SceneRefBase::WireIfLive() {
  if (m_owner->m_gameObject && m_owner->m_gameObject->live()) Wire();
}

GameObject* SceneRefBase::FindObject(std::string_view path) const {
  GameObject* go = nullptr;
  if (m_from == RefFrom::Scene) {
    go = m_owner->world().FindPath(path);
  } else if (path.empty()) {
    go = &m_owner->gameObject();
  } else if (m_from == RefFrom::Descendant) {
    const size_t slash = path.find('/');
    // For "Gold/Icon" this finds the first "Gold" at any depth, then looks for "Icon" directly
    // under it. Without a slash the whole path is the name.
    const Transform* named = m_owner->transform().FindDescendant(path.substr(0, slash));
    const Transform* t = named && slash != std::string_view::npos ? named->Find(path.substr(slash + 1)) : named;
    if (t) go = &t->gameObject();
  } else if (Transform* t = m_owner->transform().Find(path)) {
    go = &t->gameObject();
  }
  if (!go) Miss(path, m_from == RefFrom::Scene ? "names no object of the scene" : "names no object below it", true);
  return go;
}

void SceneRefBase::Miss(std::string_view path, std::string_view what, bool evenIfOptional) const {
  if (m_need == RefNeed::Optional && !evenIfOptional) return;
  ++g_misses;
  const GameObject& self = m_owner->gameObject();
  const GameObject* root = TemplateRoot(self);
  std::string where = root ? "Templates/" + root->templateName() : "object '" + self.name() + "'";
  // The owner's object within its template, when it is not the template's root.
  std::string on;
  // Prepends names while climbing, so an owner "Icon" inside "Gold" gives "Gold/Icon". The root's
  // own name is left out, and without a root the text stays empty.
  for (const Transform* t = &self.transform(); root && t && &t->gameObject() != root; t = t->parent())
    on = on.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + on;
  std::string type = m_owner->typeName().empty() ? Demangled(typeid(*m_owner)) : std::string(m_owner->typeName());
  Log::Errorf("{}: component {}{}, key '{}': '{}' {}", where, type, on.empty() ? "" : " on '" + on + "'", m_key, path,
              what);
}

int SceneRefBase::MissCount() { return g_misses; }
void SceneRefBase::ResetMissCount() { g_misses = 0; }

}  // namespace engine
