// Typed reads of tuning values from JSON data (templates, sections' sources, data assets) with
// errors that name the file and the key.
#pragma once

#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A view of one JSON object in a data file. Get() leaves the target untouched when the key is
/// missing (the code's default stands) and reports a wrong type as a data error.
///
/// Every key the code asks for (Get, Has, Child, Element, ArraySize, json()) is remembered, shared
/// with the views made from this one, so that ReportUnknownKeys() can name the keys nobody read:
/// a misspelt tuning value would otherwise be ignored without a word.
class Fields {
 public:
  /// track false: reads are not remembered and ReportUnknownKeys() reports nothing (a template
  /// built again after its first, checked, build).
  Fields(const nlohmann::json& object, std::string_view file, std::string path = {}, bool track = true);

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
  /// A number that must be above 0: any other is reported ("must be above 0; " and `otherwise`,
  /// what is done instead) and `out` keeps its value. True when `out` was set.
  template <typename N>
  bool GetPositive(std::string_view key, N& out, std::string_view otherwise) const {
    N value = out;
    if (!Get(key, value)) return false;
    if (value > N{0}) {
      out = value;
      return true;
    }
    Error(key, std::string("must be above 0; ").append(otherwise));
    return false;
  }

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

  /// The raw value under key, nullptr when missing; the key counts as read.
  const nlohmann::json* Value(std::string_view key) const;
  /// The raw object; the code reads it as it likes, so all of it counts as read.
  const nlohmann::json& json() const;
  std::string_view file() const { return m_file; }
  const std::string& path() const { return m_path; }
  /// Full key path for messages ("components[2].speed").
  std::string KeyPath(std::string_view key) const;
  void Error(std::string_view key, std::string_view what) const;

  /// Reports each key under this object (and under the objects and lists the code went into
  /// with Child, Element or ArraySize) that no read asked for, as "unknown key of OWNER", with
  /// the file and the key's path. Keys in skip are left out at this level (the caller checks
  /// them itself). Notes are not keys: "_comment…", and "_KEY" beside a key KEY. Each unknown
  /// key of a file is logged once in the process. Returns how many keys are unknown.
  int ReportUnknownKeys(std::string_view owner, std::initializer_list<std::string_view> skip = {}) const;
  /// Forgets which unknown keys were logged (the process-wide reset).
  static void ForgetReportedKeys();

 private:
  /// The values read whole, and the objects or lists entered key by key, by their place in the
  /// document (a document is not changed while it is read): no key path is spelt out for a read.
  struct Usage {
    std::vector<const nlohmann::json*> read;
    std::vector<const nlohmann::json*> entered;
    bool sorted = true;
    void Add(std::vector<const nlohmann::json*>& list, const nlohmann::json* value);
    bool Contains(const std::vector<const nlohmann::json*>& list, const nlohmann::json* value);
  };
  Fields(const nlohmann::json& object, std::string_view file, std::string path, std::shared_ptr<Usage> usage);
  /// The value under key (nullptr when missing or null), remembered as read, or as entered
  /// key by key when `enter`.
  const nlohmann::json* Use(std::string_view key, bool enter) const;
  const nlohmann::json* Find(std::string_view key) const;
  /// A list whose every element `fits`: read whole into `out`, or the list or its first wrong
  /// element reported (`notList`, `wrongElement`) and `out` kept as it was.
  template <typename T, typename Fits>
  bool GetList(std::string_view key, std::vector<T>& out, std::string_view notList, std::string_view wrongElement,
               Fits fits) const;
  int ReportUnknownUnder(const nlohmann::json& object, const std::string& path, std::string_view owner,
                         std::initializer_list<std::string_view> skip) const;
  const nlohmann::json* m_object;
  std::string m_file;
  std::string m_path;
  std::shared_ptr<Usage> m_usage;
};

}  // namespace engine
