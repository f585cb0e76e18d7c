/*
 * Reads every section source below content/sections into one map by file name, on the first call
 * of Get, and hands the same read-only set to all later callers.
 */
#include "content/SectionSources.h"

#include <fstream>
#include <sstream>

#include "BuildPaths.h"

namespace fs = std::filesystem;

namespace contenttest {

nlohmann::json ReadJson(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions off, a missing or malformed file gives a discarded value, on which contains()
  // is false and value() throws.
  return nlohmann::json::parse(ss.str(), nullptr, false);
}

const SectionSources& SectionSources::Get() {
  static const SectionSources sources;
  return sources;
}

bool SectionSources::HasTemplate(const std::string& name) const {
  return fs::exists(fs::path(TOBIKAGE_ASSET_DIR) / "Templates" / (name + ".json"));
}

SectionSources::SectionSources() {
  const fs::path sectionDir = fs::path(TOBIKAGE_ASSET_DIR).parent_path() / "content/sections";
  for (const auto& e : fs::recursive_directory_iterator(sectionDir)) {
    if (e.path().extension() != ".json") continue;
    const nlohmann::json doc = ReadJson(e.path());
    Section s;
    s.width = doc.value("width", 0.0f);
    for (const auto& it : doc.value("items", nlohmann::json::array()))
      s.items.push_back({it.value("prefab", ""), it.value("x", 0.0f), it.value("y", 0.0f)});
    s.layout = SectionLayout(s.width, s.items);
    // The key is the bare file name without its subfolder, so names must be unique across all
    // subfolders.
    m_sections[e.path().stem().string()] = std::move(s);
  }
}

}  // namespace contenttest
