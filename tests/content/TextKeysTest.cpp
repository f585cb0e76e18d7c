// Every text the game shows exists in every language: the tables hold the same keys, every key
// that a template or the code names is in them, and every other language's text is translated
// and keeps the English text's numbered arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "BuildPaths.h"

namespace {
namespace fs = std::filesystem;

const fs::path kAssets = TOBIKAGE_ASSET_DIR;
const fs::path kSource = fs::path(TOBIKAGE_ASSET_DIR).parent_path() / "src";

// Parses with exceptions on, so a missing or malformed file fails the running test at once instead
// of passing as an empty table.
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

// Walks the whole document, since a key may sit at any depth inside nested objects and lists. For
// example, {"a": [{"titleKey": "X"}]} adds X. Empty values add nothing, and the set drops repeats.
void CollectLanguageKeys(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      // The suffix test is case-sensitive: "hintTextKey" counts, a plain "textKey" does not. A new
      // field that holds a text key must fit one of these three forms or its key goes unchecked.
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
  // Both directions are compared with English, so when this passes the other languages also agree
  // with each other.
  for (const char* lang : {"de", "fr"}) {
    const auto other = Keys(lang);
    for (const auto& k : en) EXPECT_TRUE(other.count(k)) << lang << " lacks '" << k << "'";
    for (const auto& k : other) EXPECT_TRUE(en.count(k)) << lang << " has '" << k << "' that English lacks";
  }
}

TEST(TextKeys, KeysNamedByTemplatesAndCodeExist) {
  // Looking in English alone is enough, because the test above holds the other tables to the same
  // keys.
  const auto en = Keys("en");
  std::set<std::string> used;
  for (const auto& e : fs::recursive_directory_iterator(kAssets / "Templates"))
    if (e.path().extension() == ".json") {
      const nlohmann::json t = ReadJson(e.path());
      CollectLanguageKeys(t, used);
    }
  // Keys the code passes to the lookup as literals: Localization::Get("KEY") / Format("KEY", ...).
  static const std::regex call(R"(Localization::(?:Get|Format)\(\s*\"([A-Z0-9_]+)\")");
  // Only a literal standing directly after the bracket is found; a key held in a variable or
  // joined at run time is not checked here.
  for (const auto& e : fs::recursive_directory_iterator(kSource)) {
    if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    // The file is searched as one string, so a call whose key stands on the next line is still
    // found. The string must also outlive the loop, as the matches point into it.
    const std::string text = ss.str();
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) used.insert((*it)[1]);
  }
  // Guards against an empty pass: if the search found next to nothing, the loop below would have
  // nothing to fail on.
  EXPECT_GT(used.size(), 10u);
  for (const auto& k : used) EXPECT_TRUE(en.count(k)) << "'" << k << "' is used but has no text";
}

/// The numbered arguments ("{0}", "{1}") of a text format.
std::multiset<std::string> Arguments(const std::string& text) {
  // A multiset ignores order but keeps counts: "{1} of {0}" matches "{0} / {1}", while "{0} {0}"
  // does not match a single "{0}". Names in braces, such as "{name}", are not picked up.
  static const std::regex argument(R"(\{[0-9]+\})");
  std::multiset<std::string> out;
  for (std::sregex_iterator it(text.begin(), text.end(), argument), end; it != end; ++it) out.insert(it->str());
  return out;
}

TEST(TextKeys, OtherLanguagesAreTranslatedAndKeepTheArguments) {
  // Texts that are rightly the same as the English one in that language: names, loanwords,
  // unit-only formats.
  const std::map<std::string, std::set<std::string>> sameAsEnglish = {
      {"de",
       {"GAME_TITLE", "LEADERBOARD_ROW", "MISSION_SABOTAGE_TITLE", "MISSION_INFILTRATION_TITLE", "REWARD_GOLD",
        "SETTINGS_GAMEPAD", "SHURIKEN_LOTUS", "SHURIKEN_SAKURA", "UPGRADE_MAX", "SETTINGS_WAITING_SLOT",
        "LEADERBOARD_SCORE", "TUTORIAL_PROMPT_LINE"}},
      {"fr",
       {"GAME_TITLE",
        "LEADERBOARD_ROW",
        "MISSION_SABOTAGE_TITLE",
        "MISSION_INFILTRATION_TITLE",
        "INGAME_INFILTRATION_DESC",
        "INGAME_ENDLESS_DESC",
        "AVAILABLE_TIME_HOURS",
        "AVAILABLE_TIME_MINUTES",
        "EXPERIENCE_LEVEL",
        "SHURIKEN_LOTUS",
        "SHURIKEN_SAKURA",
        "SHURIKEN_DRAGON",
        "UPGRADE_EXIT",
        "UPGRADE_MAX",
        "AVAILABLE_TIME_WHOLE_HOURS",
        "AVAILABLE_TIME_WHOLE_MINUTES",
        "AVAILABLE_TIME_SECONDS",
        "MISSION_XP_DIFFICULTY",
        "SETTINGS_WAITING_SLOT",
        "LEADERBOARD_SCORE",
        "LEADERBOARD_HEAD_DISTANCE"}},
  };
  const nlohmann::json en = ReadJson(kAssets / "Text" / "en.json");
  // The languages tested are the keys of the map above, so a further language needs an entry
  // there, even an empty one, and a place in the list of the same-keys test.
  for (const auto& [lang, same] : sameAsEnglish) {
    const nlohmann::json table = ReadJson(kAssets / "Text" / (lang + ".json"));
    for (auto it = table.begin(); it != table.end(); ++it) {
      const std::string& key = it.key();
      // Ends the whole test at the first value that is not text, since reading it as a string
      // would throw.
      ASSERT_TRUE(it->is_string()) << lang << "/" << key;
      const std::string text = it->get<std::string>();
      EXPECT_FALSE(text.empty()) << lang << "/" << key << " is empty";
      EXPECT_NE(text, key) << lang << "/" << key << " holds its key instead of a text";
      EXPECT_EQ(text.find("TODO"), std::string::npos) << lang << "/" << key;
      // A key without an English text has nothing to be compared with here; the same-keys test
      // reports it if English lacks it.
      if (!en.contains(key) || !en[key].is_string()) continue;
      const std::string english = en[key].get<std::string>();
      EXPECT_EQ(Arguments(text), Arguments(english))
          << lang << "/" << key << ": \"" << text << "\" against \"" << english << "\"";
      // The list permits equal texts but does not demand them, and it counts for one language
      // only: SHURIKEN_DRAGON may equal the English in French, but not in German.
      EXPECT_TRUE(text != english || same.count(key))
          << lang << "/" << key << " is still the English \"" << english
          << "\" (if the word is the same in this language, list the key above)";
    }
  }
}

TEST(TextKeys, FrenchSpeaksToThePlayerAsTu) {
  // The game's French is familiar throughout; a "vous" in one screen reads as another voice.
  static const std::regex formal(R"((^|[^[:alpha:]])([Vv]ous|[Vv]otre|[Vv]os)($|[^[:alpha:]]))");
  // The pattern wants a non-letter or the text's edge on both sides, so "Vous" and "votre" are
  // caught but a longer word containing them is not. A hyphen is a non-letter too, so
  // "rendez-vous" is also caught.
  const nlohmann::json fr = ReadJson(kAssets / "Text" / "fr.json");
  for (auto it = fr.begin(); it != fr.end(); ++it)
    if (it->is_string()) {
      EXPECT_FALSE(std::regex_search(it->get<std::string>(), formal)) << "fr/" << it.key() << ": " << *it;
    }
}

}  // namespace
