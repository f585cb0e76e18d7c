/*
 * Loads JSON documents on demand from one directory, keeps them parsed in a cache and answers
 * colour and number lookups. The constructor pulls the palette through that same cache and turns
 * its hex strings into a colour map that later lookups read. Bad input is reported and counted,
 * and callers then get grey, an empty object or their fallback.
 */
#include "Content.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace artgen {

// A palette file that cannot be opened counts as two errors: one from Json, one here because the
// empty object has no "colors".
Content::Content(std::filesystem::path artDir) : m_dir(std::move(artDir)) {
  const nlohmann::json& pal = Json("palette");
  if (!pal.contains("colors") || !pal["colors"].is_object()) {
    DataError("palette.json", "colors", "missing or not an object");
    return;
  }
  for (const auto& [name, value] : pal["colors"].items()) {
    Rgba c;
    if (!value.is_string() || !ParseHex(value.get<std::string>(), c)) {
      DataError("palette.json", "colors." + name, "is not a #rrggbb colour");
      continue;
    }
    m_palette[name] = c;
  }
}

// Misses are not remembered, so an absent colour adds one error per call.
Rgba Content::Color(std::string_view name) const {
  auto it = m_palette.find(name);
  if (it != m_palette.end()) return it->second;
  DataError("palette.json", std::string("colors.") + std::string(name), "missing colour");
  return {128, 128, 128, 255};
}

// `out` is written only after every digit pair has parsed; six digits leave alpha at 255.
bool Content::ParseHex(std::string_view t, Rgba& out) {
  if (t.empty() || t[0] != '#' || (t.size() != 7 && t.size() != 9)) return false;
  auto hex = [&](size_t i, std::uint8_t& v) {
    unsigned x = 0;
    for (size_t k = i; k < i + 2; ++k) {
      char ch = t[k];
      // Makes room for the next digit: "1f" gives 1, then 16 | 15 = 31.
      x <<= 4;
      if (ch >= '0' && ch <= '9')
        x |= ch - '0';
      else if (ch >= 'a' && ch <= 'f')
        x |= ch - 'a' + 10;
      else if (ch >= 'A' && ch <= 'F')
        x |= ch - 'A' + 10;
      else
        return false;
    }
    v = static_cast<std::uint8_t>(x);
    return true;
  };
  Rgba c{0, 0, 0, 255};
  if (!hex(1, c.r) || !hex(3, c.g) || !hex(5, c.b)) return false;
  if (t.size() == 9 && !hex(7, c.a)) return false;
  out = c;
  return true;
}

const nlohmann::json& Content::Json(const std::string& name) const {
  auto it = m_docs.find(name);
  if (it != m_docs.end()) return it->second;
  // A parse that throws leaves this empty object in place.
  nlohmann::json doc = nlohmann::json::object();
  std::filesystem::path p = m_dir / (name + ".json");
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    DataError(p.string(), "", "cannot open the file");
  } else {
    std::stringstream ss;
    ss << in.rdbuf();
    try {
      doc = nlohmann::json::parse(ss.str());
      if (!doc.is_object()) {
        DataError(p.string(), "", "top level is not an object");
        doc = nlohmann::json::object();
      }
    } catch (const nlohmann::json::exception& e) {
      DataError(p.string(), "", e.what());
    }
  }
  // Failures are cached too, so each bad file is reported once. Map nodes do not move, so
  // references handed out earlier survive later inserts.
  return m_docs.emplace(name, std::move(doc)).first->second;
}

float Content::Number(const nlohmann::json& obj, std::string_view file, std::string_view key, float fallback,
                      std::string_view where) const {
  // A non-object or an absent key is normal and returns the fallback silently.
  if (!obj.is_object()) return fallback;
  auto it = obj.find(std::string(key));
  if (it == obj.end()) return fallback;
  if (!it->is_number()) {
    DataError(file, where.empty() ? std::string(key) : std::string(where) + "." + std::string(key), "is not a number");
    return fallback;
  }
  return it->get<float>();
}

void Content::DataError(std::string_view file, std::string_view key, std::string_view what) const {
  ++m_errors;
  // A string_view need not end in a zero byte, hence the explicit lengths.
  std::fprintf(stderr, "artgen: data error in %.*s, key '%.*s': %.*s\n", static_cast<int>(file.size()), file.data(),
               static_cast<int>(key.size()), key.data(), static_cast<int>(what.size()), what.data());
}

}  // namespace artgen
