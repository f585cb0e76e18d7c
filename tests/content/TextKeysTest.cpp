// Every text the game shows exists in every language: the tables hold the same keys, and every
// key that a template or the code names is in them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {
namespace fs = std::filesystem;

const fs::path kAssets = TOBIKAGE_ASSET_DIR;
const fs::path kSource = fs::path(TOBIKAGE_ASSET_DIR).parent_path() / "src";

nlohmann::json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}

std::set<std::string> Keys(const std::string& lang) {
  std::set<std::string> keys;
  const nlohmann::json table = ReadJson(kAssets / "Text" / (lang + ".json"));
  for (auto it = table.begin(); it != table.end(); ++it) keys.insert(it.key());
  return keys;
}

void CollectLanguageKeys(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      if ((k == "languageKey" || k == "titleKey" || k.ends_with("TextKey")) && it->is_string() &&
          !it->get<std::string>().empty())
        out.insert(it->get<std::string>());
      CollectLanguageKeys(*it, out);
    }
  } else if (j.is_array()) {
    for (const auto& e : j) CollectLanguageKeys(e, out);
  }
}

TEST(TextKeys, EveryLanguageHasTheSameKeys) {
  const auto en = Keys("en");
  ASSERT_FALSE(en.empty());
  for (const char* lang : {"de", "fr"}) {
    const auto other = Keys(lang);
    for (const auto& k : en) EXPECT_TRUE(other.count(k)) << lang << " lacks '" << k << "'";
    for (const auto& k : other) EXPECT_TRUE(en.count(k)) << lang << " has '" << k << "' that English lacks";
  }
}

TEST(TextKeys, KeysNamedByTemplatesAndCodeExist) {
  const auto en = Keys("en");
  std::set<std::string> used;
  for (const auto& e : fs::recursive_directory_iterator(kAssets / "Templates"))
    if (e.path().extension() == ".json") {
      const nlohmann::json t = ReadJson(e.path());
      CollectLanguageKeys(t, used);
    }
  // Keys the code passes to the lookup as literals: Localization::Get("KEY") / Format("KEY", ...).
  static const std::regex call(R"(Localization::(?:Get|Format)\(\s*\"([A-Z0-9_]+)\")");
  for (const auto& e : fs::recursive_directory_iterator(kSource)) {
    if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) used.insert((*it)[1]);
  }
  EXPECT_GT(used.size(), 10u);
  for (const auto& k : used) EXPECT_TRUE(en.count(k)) << "'" << k << "' is used but has no text";
}

}  // namespace
