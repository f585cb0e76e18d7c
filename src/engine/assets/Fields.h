// Typed reads of tuning values from JSON data (templates, sections' sources, data assets) with
// errors that name the file and the key.
#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A view of one JSON object in a data file. Get() leaves the target untouched when the key is
/// missing (the code's default stands) and reports a wrong type as a data error.
class Fields {
 public:
  Fields(const nlohmann::json& object, std::string_view file, std::string path = {});

  bool Has(std::string_view key) const;
  bool Get(std::string_view key, float& out) const;
  bool Get(std::string_view key, double& out) const;
  bool Get(std::string_view key, int& out) const;
  bool Get(std::string_view key, bool& out) const;
  bool Get(std::string_view key, std::string& out) const;
  /// [x, y] or {"x": .., "y": ..}
  bool Get(std::string_view key, Vec2& out) const;
  /// [r, g, b] / [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"
  bool Get(std::string_view key, Color& out) const;
  bool Get(std::string_view key, std::vector<std::string>& out) const;
  bool Get(std::string_view key, std::vector<int>& out) const;
  bool Get(std::string_view key, std::vector<float>& out) const;

  /// An enumeration written as its name or its number.
  template <typename E>
  bool GetEnum(std::string_view key, E& out, std::initializer_list<std::pair<const char*, E>> names) const {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    if (v->is_number_integer()) {
      out = static_cast<E>(v->get<int>());
      return true;
    }
    if (v->is_string()) {
      const auto& s = v->get_ref<const std::string&>();
      for (const auto& [n, e] : names)
        if (s == n) {
          out = e;
          return true;
        }
    }
    Error(key, "is not one of the names of this setting");
    return false;
  }

  /// A layer mask written as a number or as a list of layer numbers.
  bool GetLayerMask(std::string_view key, std::uint32_t& out) const;

  /// The object under key (an empty object when missing or not an object).
  Fields Child(std::string_view key) const;
  /// Element i of the array under key.
  Fields Element(std::string_view key, size_t i) const;
  size_t ArraySize(std::string_view key) const;

  const nlohmann::json& json() const { return *m_object; }
  std::string_view file() const { return m_file; }
  const std::string& path() const { return m_path; }
  /// Full key path for messages ("components[2].speed").
  std::string KeyPath(std::string_view key) const;
  void Error(std::string_view key, std::string_view what) const;

 private:
  const nlohmann::json* Find(std::string_view key) const;
  const nlohmann::json* m_object;
  std::string m_file;
  std::string m_path;
};

}  // namespace engine
