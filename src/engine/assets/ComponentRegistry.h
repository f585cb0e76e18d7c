// The one registry from the names used in data (templates, sections) to component types.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  /// Registers a type under its name and any older names it was known by, so old data keeps
  /// loading. Registering a name twice replaces it (tests register fakes).
  template <typename T>
  static void Register(std::string_view name, std::initializer_list<std::string_view> aliases = {}) {
    Add(
        name, [] { return std::unique_ptr<Component>(new T()); }, aliases);
  }
  static void Add(std::string_view name, Factory factory, std::initializer_list<std::string_view> aliases = {});

  /// nullptr for an unknown name (the caller reports it with the file and key).
  static std::unique_ptr<Component> Create(std::string_view name);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace engine
