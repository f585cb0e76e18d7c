/*
 * Exercises text lookup, formatting and the choice of language against small tables in the test
 * data folder. The fixture points the shared resource roots at those tables and unsets the locale
 * variables, so the machine's own locale cannot decide a result. Localization, Resources and Log
 * keep their state between tests, which is why TearDown puts the roots and variables back and
 * starts again in English.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"

namespace {
using engine::Localization;
using engine::Log;

// Searches what has been captured since the last ClearCaptured, so capture must be on before the
// call under test.
bool Logged(std::string_view part) {
  for (const auto& line : Log::Captured())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = engine::Resources::Roots();
    engine::Resources::SetRoots({std::filesystem::path(TOBIKAGE_TEST_DATA_DIR) / "localization"});
    engine::Resources::ClearCache();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
      const char* v = std::getenv(name);
      // An empty optional marks a variable that was not set, so TearDown removes it again rather
      // than leaving it empty.
      env.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(name);
    }
    Log::SetCapture(true);
    Log::ClearCaptured();
  }
  void TearDown() override {
    Log::SetCapture(false);
    for (const auto& [name, value] : env)
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    // Roots come first, then the cache, then Init: English must be loaded from the restored roots,
    // not from the test tables.
    engine::Resources::SetRoots(saved);
    engine::Resources::ClearCache();
    Localization::Init("en");
  }
  std::vector<std::filesystem::path> saved;
  std::vector<std::pair<std::string, std::optional<std::string>>> env;
};

TEST_F(LocalizationTest, FallsBackFromTheLanguageToEnglishToTheKeyLoggingOnce) {
  Localization::Init("fr");
  EXPECT_EQ(Localization::language(), "fr");
  EXPECT_EQ(Localization::Get("menu_play"), "Jouer");
  EXPECT_EQ(Localization::Get("only_english"), "English only");
  // A text found in English counts as found, so the fallback is not reported.
  EXPECT_FALSE(Logged("only_english"));
  EXPECT_EQ(Localization::Get("no_such_key"), "no_such_key");
  EXPECT_EQ(Localization::Get("no_such_key"), "no_such_key");
  int reports = 0;
  // The quotes are part of the search, matching the key as the message writes it. Two lookups must
  // give one report.
  for (const auto& line : Log::Captured()) reports += line.find("'no_such_key'") != std::string::npos ? 1 : 0;
  EXPECT_EQ(reports, 1);
  // A value that is not a text is reported with its file and key and falls back.
  EXPECT_TRUE(Logged("Text/fr.json: key 'not_text'"));
  EXPECT_EQ(Localization::Get("not_text"), "not_text");
}

TEST_F(LocalizationTest, FormatsPositionalPlacesReadFromData) {
  Localization::Init("en");
  EXPECT_EQ(Localization::Format("progress_of", 3, 5), "3 of 5");
  // The text names its second value first, so the arguments a, b come out as b, a.
  EXPECT_EQ(Localization::Format("swapped", "a", "b"), "b before a");
  Localization::Init("fr");
  EXPECT_EQ(Localization::Format("progress_of", 3, 5), "3 sur 5");
  EXPECT_EQ(Localization::Format("progress_of", "12", 2.5), "12 sur 2.5");
  // A text asking for a value it is not given comes back unfilled, reported.
  EXPECT_EQ(Localization::Format("broken_format", 1, 2), "{0} et {2}");
  // Places count from zero: {2} asks for a third value, but the call passes two.
  EXPECT_TRUE(Logged("Text/fr.json: key 'broken_format'"));

  // Written over a kept string: nothing of its longer old text stays, and a broken text
  // replaces it unfilled as well.
  std::string kept = "a much longer line than any of these";
  Localization::FormatInto(kept, "progress_of", 3, 5);
  EXPECT_EQ(kept, "3 sur 5");
  Localization::FormatInto(kept, "progress_of", 12, 250);
  EXPECT_EQ(kept, "12 sur 250");
  Localization::FormatInto(kept, "broken_format", 1, 2);
  EXPECT_EQ(kept, "{0} et {2}");
}

TEST_F(LocalizationTest, ChoosesTheOptionThenTheSystemLocaleThenEnglish) {
  // The encoding is dropped and the underscore becomes a hyphen: pt_BR.UTF-8 selects the table
  // pt-BR.
  setenv("LANG", "pt_BR.UTF-8", 1);
  Localization::Init("");
  EXPECT_EQ(Localization::language(), "pt-BR");
  EXPECT_EQ(Localization::Get("menu_play"), "Jogar");

  setenv("LANG", "fr_CA.UTF-8", 1);  // no fr-CA table: the language alone
  Localization::Init("");
  EXPECT_EQ(Localization::language(), "fr");

  Localization::Init("xx");  // unknown option: the system's language
  EXPECT_EQ(Localization::language(), "fr");
  EXPECT_TRUE(Logged("'xx'"));

  // Neither ja-JP nor ja has a table, so the choice ends at English.
  setenv("LANG", "ja_JP.UTF-8", 1);
  Localization::Init("");
  EXPECT_EQ(Localization::language(), "en");
  EXPECT_EQ(Localization::Get("menu_play"), "Play");

  EXPECT_TRUE(Localization::SetLanguage("fr"));
  // A refused language leaves the current one in place, as the next line checks.
  EXPECT_FALSE(Localization::SetLanguage("de"));
  EXPECT_EQ(Localization::language(), "fr");
}

TEST_F(LocalizationTest, ListsTheAvailableLanguages) {
  // The comparison covers order as well as content, so the list must come back sorted.
  EXPECT_EQ(Localization::AvailableLanguages(), (std::vector<std::string>{"en", "fr", "pt-BR"}));
}

}  // namespace
