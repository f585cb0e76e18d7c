// The authored art sources a painter reads: the shared palette and the JSON files of
// content/art, with data errors that name the file and the key and never stop the build.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "Image.h"

namespace artgen {

class Content {
 public:
  explicit Content(std::filesystem::path artDir);

  /// A colour of palette.json by name; a missing or malformed one is reported and drawn grey.
  Rgba Color(std::string_view name) const;
  /// "#rrggbb" or "#rrggbbaa"; false when malformed.
  static bool ParseHex(std::string_view text, Rgba& out);
  /// content/art/NAME.json, parsed once; an empty object (and a logged error) when missing.
  const nlohmann::json& Json(const std::string& name) const;
  /// Number under obj[key], or fallback (reported when present but not a number). `where` is
  /// the object's own key path, for the message.
  float Number(const nlohmann::json& obj, std::string_view file, std::string_view key, float fallback,
               std::string_view where = {}) const;

  /// Reports bad content as "file: key: what" on stderr and counts it.
  void DataError(std::string_view file, std::string_view key, std::string_view what) const;
  int ErrorCount() const { return m_errors; }
  const std::filesystem::path& dir() const { return m_dir; }

 private:
  std::filesystem::path m_dir;
  std::map<std::string, Rgba, std::less<>> m_palette;
  mutable std::map<std::string, nlohmann::json> m_docs;
  mutable int m_errors = 0;
};

}  // namespace artgen
