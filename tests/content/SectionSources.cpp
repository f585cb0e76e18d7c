#include "content/SectionSources.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include "BuildPaths.h"

namespace fs = std::filesystem;

namespace contenttest {

namespace {
constexpr float kFloorDepth = 0.4f;
}  // namespace

nlohmann::json ReadJson(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str(), nullptr, false);
}

int Section::Count(const std::string& prefab) const {
  return static_cast<int>(std::count_if(items.begin(), items.end(), [&](const Item& i) { return i.prefab == prefab; }));
}

std::optional<float> Section::GroundTopAt(float x) const {
  std::optional<float> top;
  for (const Span& s : ground)
    if (x >= s.left - 1e-3f && x <= s.right + 1e-3f) top = std::max(top.value_or(s.top), s.top);
  return top;
}

std::vector<std::pair<float, float>> Section::Gaps() const {
  std::vector<Span> spans = ground;
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
  std::vector<std::pair<float, float>> gaps;
  float covered = 0.0f;
  for (const Span& s : spans) {
    if (s.left > covered + 0.01f && covered < width) gaps.emplace_back(covered, std::min(s.left, width));
    covered = std::max(covered, s.right);
  }
  if (covered < width - 0.01f) gaps.emplace_back(covered, width);
  return gaps;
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
    m_sections[e.path().stem().string()] = std::move(s);
  }
  for (auto& [name, s] : m_sections)
    for (const Item& i : s.items) {
      if (!m_groundTemplates.count(i.prefab)) {
        const nlohmann::json t = ReadJson(fs::path(TOBIKAGE_ASSET_DIR) / "Templates" / (i.prefab + ".json"));
        Section::Span span{0, 0, 0};
        bool isGround = false, hasBox = false;
        float depth = 0.0f;
        for (const auto& c : t.value("components", nlohmann::json::array())) {
          if (c.value("type", "") == "Ground") isGround = true;
          if (c.value("type", "") == "BoxCollider2D" && c.contains("size")) {
            const float w = c["size"][0].get<float>(), h = c["size"][1].get<float>();
            const float ox = c.contains("offset") ? c["offset"][0].get<float>() : 0.0f;
            const float oy = c.contains("offset") ? c["offset"][1].get<float>() : 0.0f;
            span = {ox - w / 2, ox + w / 2, oy + h / 2};
            depth = h;
            hasBox = true;
          }
        }
        // A thin ledge (a wood platform) is no floor: the running ninja passes under it, and a
        // gap below it is still a pit.
        m_groundTemplates[i.prefab] = isGround && hasBox && depth >= kFloorDepth ? span : Section::Span{1, -1, 0};
      }
      const Section::Span& t = m_groundTemplates[i.prefab];
      if (t.left <= t.right) s.ground.push_back({i.x + t.left, i.x + t.right, i.y + t.top});
    }
}

}  // namespace contenttest
