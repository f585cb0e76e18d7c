// The readable level section sources of content/sections, read once for the content tests, each
// with its layout (the walkable ground worked out from the ground templates' colliders).
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "level/SectionRules.h"

namespace contenttest {

nlohmann::json ReadJson(const std::filesystem::path& p);

using Item = SectionLayout::Item;

struct Section {
  float width = 0.0f;
  std::vector<Item> items;
  SectionLayout layout{0.0f, {}};

  int Count(const std::string& prefab) const { return layout.Count(prefab); }
};

class SectionSources {
 public:
  static const SectionSources& Get();
  const std::map<std::string, Section>& sections() const { return m_sections; }
  bool HasTemplate(const std::string& name) const;

 private:
  SectionSources();
  std::map<std::string, Section> m_sections;
};

}  // namespace contenttest
