// Counts and times as each language reads them: the singular where the language takes it,
// no zero leading or trailing unit in a countdown, and one word for experience.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/platform/Localization.h"
#include "game/LevelManager.h"
#include "progress/MissionData.h"
#include "progress/MissionText.h"
#include "ui/MissionButton.h"

namespace {

using engine::Localization;

struct Case {
  const char* lang;
  MissionType type;
  int goal;
  const char* desc;
};

TEST(CountTextsTest, MissionGoalsTakeTheSingularWhereTheLanguageDoes) {
  const Case cases[] = {
      {"en", MissionType::Espionage, 1, "Steal 1 secret scroll."},
      {"en", MissionType::Espionage, 2, "Steal 2 secret scrolls."},
      {"en", MissionType::Espionage, 0, "Steal 0 secret scrolls."},
      {"en", MissionType::Assassination, 1, "Defeat 1 enemy."},
      {"en", MissionType::Wandering, 3, "Enter 3 shrines in a row."},
      {"de", MissionType::Sabotage, 1, "Zerstöre 1 Brücke."},
      {"de", MissionType::Sabotage, 0, "Zerstöre 0 Brücken."},
      {"de", MissionType::Assassination, 1, "Besiege 1 Gegner."},  // the same form in German
      {"fr", MissionType::Sabotage, 1, "Détruis 1 pont."},
      {"fr", MissionType::Sabotage, 0, "Détruis 0 pont."},  // French takes the singular for 0
      {"fr", MissionType::Sabotage, 2, "Détruis 2 ponts."},
      {"fr", MissionType::Wandering, 1, "Entre dans 1 sanctuaire."},
  };
  // The language is shared by the whole process, so each row sets its own, and English is put back
  // after the loop for the tests that follow.
  for (const Case& c : cases) {
    Localization::Init(c.lang);
    MissionData m;
    m.missionType = c.type;
    m.goal = c.goal;
    EXPECT_EQ(MissionText::Desc(m), c.desc) << c.lang << " " << c.goal;
  }
  Localization::Init("en");
}

TEST(CountTextsTest, GemMessagesAndCountdownsReadNaturally) {
  struct Row {
    const char* lang;
    const char* key;
    int count;
    const char* text;
  };
  // Rows pass the base key and a count, never a singular key, so choosing the form is left to
  // FormatCount.
  const Row rows[] = {
      {"en", "USE_GEM_TO_OPEN_MESSAGE", 1, "Open this chest now for 1 gem?"},
      {"en", "USE_GEM_TO_OPEN_MESSAGE", 12, "Open this chest now for 12 gems?"},
      {"en", "NUMBER_OF_GEMS_MESSAGE", 1, "You earned 1 gem!"},
      {"de", "USE_GEM_TO_OPEN_MESSAGE", 1, "Diese Truhe jetzt für 1 Edelstein öffnen?"},
      {"de", "NUMBER_OF_GEMS_MESSAGE", 5, "Du erhältst 5 Edelsteine!"},
      {"fr", "NUMBER_OF_GEMS_MESSAGE", 1, "Tu gagnes 1 gemme !"},
      {"fr", "NUMBER_OF_GEMS_MESSAGE", 3, "Tu gagnes 3 gemmes !"},
  };
  for (const Row& r : rows) {
    Localization::Init(r.lang);
    EXPECT_EQ(Localization::FormatCount(r.key, r.count), r.text) << r.lang << " " << r.key << " " << r.count;
  }

  struct Time {
    const char* lang;
    int h, m, s;
    const char* text;
  };
  // A countdown shows its largest unit that is not zero and at most the one right below it. So 2 h
  // 0 min 9 s reads "2 h": the zero minutes are dropped and the seconds do not move up in their
  // place.
  const Time times[] = {
      {"en", 0, 0, 58, "58 s"},       {"en", 0, 1, 0, "1 min"},         {"en", 0, 1, 5, "1 min 5 s"},
      {"en", 2, 0, 9, "2 h"},         {"en", 2, 7, 0, "2 h 7 min"},     {"de", 0, 0, 58, "58 Sek."},
      {"de", 3, 0, 0, "3 Std."},      {"de", 0, 4, 2, "4 Min. 2 Sek."}, {"fr", 0, 0, 58, "58 s"},
      {"fr", 1, 30, 0, "1 h 30 min"},
  };
  for (const Time& t : times) {
    Localization::Init(t.lang);
    MissionButton::Countdown c;
    c.hours = t.h;
    c.minutes = t.m;
    c.seconds = t.s;
    EXPECT_EQ(MissionButton::CountdownText(c), t.text) << t.lang;
  }
  Localization::Init("en");
}

// Returns a copy of the language's table, or an empty object when it did not load, so the caller's
// check for an empty table fails with the language's name instead of a null pointer being read.
nlohmann::json Table(const std::string& lang) {
  const nlohmann::json* json = engine::Resources::LoadJson("Text/" + lang);
  return json ? *json : nlohmann::json::object();
}

// Every singular has its plural with the same places, and each language names experience
// with one word wherever a text shows an amount of it.
TEST(CountTextsTest, TablesKeepSingularsInStepAndOneExperienceWord) {
  const std::regex place("\\{[0-9]+\\}");
  // Group 1 is the word after a place: "{0} XP" yields "XP". Case counts, so "xp" in one text and
  // "XP" in another would be two words.
  const std::regex amount("\\{[0-9]+\\}\\s*(xp|XP|EP|ep|PE|pts)\\b");
  for (const char* lang : {"en", "de", "fr"}) {
    const nlohmann::json table = Table(lang);
    ASSERT_FALSE(table.empty()) << lang;
    std::set<std::string> words;
    for (const auto& [key, value] : table.items()) {
      const std::string text = value.get<std::string>();
      // Runs before the filter below, so the words are gathered from every text of the table and
      // not only from the singulars.
      for (std::sregex_iterator it(text.begin(), text.end(), amount), end; it != end; ++it) words.insert((*it)[1]);
      // Only keys ending in "_ONE" go on. The length is tested first because size() - 4 would wrap
      // round for a shorter key; a bare "_ONE" is skipped too, as its base would be empty.
      if (key.size() <= 4 || key.compare(key.size() - 4, 4, "_ONE") != 0) continue;
      const std::string base = key.substr(0, key.size() - 4);
      // Has to be an ASSERT: it leaves the test when the plural is missing, and the lookup of
      // table[base] below needs a key that exists, since the table is const.
      ASSERT_TRUE(table.contains(base)) << lang << " " << key;
      // A multiset ignores order but keeps repeats: "{0} of {1}" matches "{1}: {0}", while "{0}
      // {0}" does not match "{0}".
      auto places = [&](const std::string& s) {
        std::multiset<std::string> out;
        for (std::sregex_iterator it(s.begin(), s.end(), place), end; it != end; ++it) out.insert(it->str());
        return out;
      };
      EXPECT_EQ(places(text), places(table[base].get<std::string>())) << lang << " " << key;
    }
    // Exactly one, so a language in which the pattern finds no amount at all fails as well.
    EXPECT_EQ(words.size(), 1u) << lang << ": " << words.size() << " words for experience";
  }
  Localization::Init("de");
  MissionData m;
  m.experience = 15.0f;
  m.missionDifficulty = MissionDifficulty::Easy;
  EXPECT_EQ(MissionButton::DifficultyLine(m), "15 EP LEICHT");
  Localization::Init("en");
}

}  // namespace
