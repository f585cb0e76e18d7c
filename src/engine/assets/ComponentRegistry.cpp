/*
 * Maps data names to component factories in one table. Add stores a separate entry under the name
 * and under each alias, all carrying the canonical name; Create builds from whichever entry
 * matches and stamps the component with the canonical name.
 */
#include "engine/assets/ComponentRegistry.h"

#include <map>

#include "engine/core/Component.h"

namespace engine {
namespace {
struct Entry {
  std::string canonical;
  ComponentRegistry::Factory factory;
};
std::map<std::string, Entry, std::less<>>& Table() {
  // Built on first use, so a registration made during static initialisation finds it ready.
  static std::map<std::string, Entry, std::less<>> table;
  return table;
}
}  // namespace

// Component::m_typeName is a string_view into the registry's keys, which live for the process.
struct ComponentNaming {
  static void Set(Component& c, std::string_view name);
};

void ComponentRegistry::Add(std::string_view name, Factory factory, std::initializer_list<std::string_view> aliases) {
  Table()[std::string(name)] = Entry{std::string(name), factory};
  for (auto a : aliases) Table()[std::string(a)] = Entry{std::string(name), factory};
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  auto& t = Table();
  auto it = t.find(name);
  if (it == t.end()) return nullptr;
  auto c = it->second.factory();
  // The view is taken from the map's key, because keys stay in place and are not erased, while the
  // entry's own string is replaced when a name is registered again.
  auto canon = t.find(it->second.canonical);
  ComponentNaming::Set(*c, canon->first);
  return c;
}

bool ComponentRegistry::Has(std::string_view name) { return Table().count(name) > 0; }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> n;
  for (auto& [k, v] : Table())
    if (k == v.canonical) n.push_back(k);
  return n;
}

void ComponentNaming::Set(Component& c, std::string_view name) { c.m_typeName = name; }

}  // namespace engine
