// The readable level section sources of content/sections, read once for the content tests, with
// the walkable ground of each section worked out from the ground templates' colliders.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace contenttest {

nlohmann::json ReadJson(const std::filesystem::path& p);

struct Item {
  std::string prefab;
  float x = 0.0f;
  float y = 0.0f;
};

struct Section {
  float width = 0.0f;
  std::vector<Item> items;
  /// Walkable spans of the section's ground pieces (floors; thin ledges are left out): [left,
  /// right] and the top, section units.
  struct Span {
    float left, right, top;
  };
  std::vector<Span> ground;

  int Count(const std::string& prefab) const;
  /// The highest ground top under x, or nothing over a gap.
  std::optional<float> GroundTopAt(float x) const;
  /// Stretches of [0, width] with no ground under them, left to right.
  std::vector<std::pair<float, float>> Gaps() const;
};

class SectionSources {
 public:
  static const SectionSources& Get();
  const std::map<std::string, Section>& sections() const { return m_sections; }
  bool HasTemplate(const std::string& name) const;

 private:
  SectionSources();
  std::map<std::string, Section> m_sections;
  /// Ground templates by name: the box collider's left and right edge and top, from the origin.
  std::map<std::string, Section::Span> m_groundTemplates;
};

}  // namespace contenttest
