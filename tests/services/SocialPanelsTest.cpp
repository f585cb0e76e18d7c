/*
 * Loads the panel templates for the leaderboard and the achievements over a local games service
 * and checks what their labels, images and visibility show. The setup puts a folder with the
 * test's own texts in front of the normal resource roots, so the expected wording does not depend
 * on the shipped texts while the templates are still found. Scores and progress go into the
 * service first, a panel then reads them when it is shown, and the helpers look up its parts by
 * path. The resource roots, cache and language are global, so the teardown puts them back.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "progress/GameData.h"
#include "services/LocalGamesService.h"
#include "services/RegisterServicesComponents.h"
#include "support/TempDir.h"
#include "ui/AchievementsPanel.h"
#include "ui/LeaderboardPanel.h"
#include "ui/RegisterMenuComponents.h"

namespace {

// The shipped panel templates over a local games service, with texts of the test's own.
class SocialPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoots = engine::Resources::Roots();
    // Similar texts are worded differently on purpose of telling them apart: "(me)" and "metres"
    // appear in the row labels, "(you)" and "m" in rowsText(), so a check also shows which key was
    // used.
    texts.Write("Text/en.json", R"j({"LEADERBOARD_TITLE": "Longest runs", "LEADERBOARD_ROW": "{0}. {1} {2} m",
      "LEADERBOARD_ROW_SELF": "{0}. {1} (you) {2} m", "LEADERBOARD_EMPTY": "No runs yet",
      "LEADERBOARD_NAME_SELF": "{0} (me)", "LEADERBOARD_SCORE": "{0} metres", "DIGIT_GROUP_SEPARATOR": "'",
      "ACHIEVEMENTS_TITLE": "Ranks", "ACHIEVEMENTS_SUMMARY": "{0}/{1}", "ACHIEVEMENT_NAME": "Rank {0}",
      "ACHIEVEMENT_REACHED": "done", "ACHIEVEMENT_PROGRESS": "{0} pct", "ACHIEVEMENT_UNLOCKED": "Level {0}: done",
      "ACHIEVEMENT_LOCKED": "Level {0}: {1}%"})j");
    // The test's folder comes first, so its en.json is found ahead of the shipped one. The saved
    // roots stay behind it because the templates come from there.
    std::vector<std::filesystem::path> roots = {texts.path()};
    roots.insert(roots.end(), savedRoots.begin(), savedRoots.end());
    engine::Resources::SetRoots(roots);
    // Cleared after the roots change and before the texts load, or a cached copy from the old
    // roots could be used.
    engine::Resources::ClearCache();
    engine::Localization::Init("en");
    engine::RegisterUIComponents();
    RegisterMenuComponents();
    RegisterServicesComponents();
    GamesService::SetCurrent(&service);
    bool ok = false;
    service.Authenticate([&](bool answer) { ok = answer; });
    ASSERT_TRUE(ok);
  }
  void TearDown() override {
    world.Clear();
    GamesService::SetCurrent(nullptr);
    // The same order as in SetUp: roots, cache, then language. Loading the language last makes
    // later tests see the shipped texts again.
    engine::Resources::SetRoots(savedRoots);
    engine::Resources::ClearCache();
    engine::Localization::Init("en");
  }
  template <typename T>
  T* Make(const char* templateName) {
    // Gives null when the template cannot be created or its top object has no T, so callers assert
    // on the result first.
    engine::GameObject* go = engine::Templates::Instantiate(world, templateName);
    return go ? go->GetComponent<T>() : nullptr;
  }
  /// The object at a path of names below the panel ("Frame/Rows/Row0/Name").
  static engine::GameObject* At(engine::Component& panel, const std::string& path) {
    engine::GameObject* go = &panel.gameObject();
    // Takes one name per round. For "Frame/Rows", from = 0 and to = 5 give "Frame"; then from = 6
    // and to = 10, the length, give "Rows"; from = 11 ends the loop. A name that is not found
    // makes go null, which ends it too.
    for (size_t from = 0; go && from <= path.size();) {
      const size_t to = std::min(path.find('/', from), path.size());
      engine::GameObject* next = nullptr;
      // Only direct children are compared, and the loop has no break, so the last of several
      // children with the same name wins.
      for (engine::Transform* c : go->transform().children())
        if (c->gameObject().name() == path.substr(from, to - from)) next = &c->gameObject();
      go = next;
      from = to + 1;
    }
    return go;
  }
  static std::string Label(engine::Component& panel, const std::string& path) {
    engine::GameObject* go = At(panel, path);
    engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
    // A missing object or text yields "(no path)" with the path filled in, so a failed comparison
    // names what was not found.
    return t ? t->text() : "(no " + path + ")";
  }
  // Looks at the object's own flag and not at its parents', and treats a missing object as not
  // shown.
  static bool Shown(engine::Component& panel, const std::string& path) {
    engine::GameObject* go = At(panel, path);
    return go && go->activeSelf();
  }

  testsupport::TempDir texts;
  testsupport::TempDir data;
  std::vector<std::filesystem::path> savedRoots;
  // Declared after data because its path is built from that folder, and members are initialized in
  // the order of declaration.
  LocalGamesService service{data.path() / LocalGamesService::kFileName};
  engine::World world;
};

TEST_F(SocialPanelsTest, TheLeaderboardScreenListsTheEndlessBest) {
  auto* panel = Make<LeaderboardPanel>("UI/LeaderboardPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->leaderboardId(), GameData::LEADERBOARD_ID);
  EXPECT_EQ(Label(*panel, "Frame/Header/Title"), "Longest runs");
  EXPECT_TRUE(Shown(*panel, "Frame/Empty"));
  EXPECT_FALSE(Shown(*panel, "Frame/Rows/Row0"));
  EXPECT_EQ(panel->rowsText(), "No runs yet");

  service.ReportScore(GameData::LEADERBOARD_ID, 1234567);
  // The lower score changes nothing, so one row with 1234567 is expected. The test's separator
  // turns it into 1'234'567.
  service.ReportScore(GameData::LEADERBOARD_ID, 310);
  panel->gameObject().SetActive(false);
  panel->gameObject().SetActive(true);  // shown again: read again
  EXPECT_FALSE(Shown(*panel, "Frame/Empty"));
  ASSERT_EQ(panel->entries().size(), 1u);
  EXPECT_EQ(Label(*panel, "Frame/Rows/Row0/Rank"), "1");
  EXPECT_EQ(Label(*panel, "Frame/Rows/Row0/Name"), "Player (me)");
  EXPECT_EQ(Label(*panel, "Frame/Rows/Row0/Score"), "1'234'567 metres");
  EXPECT_TRUE(Shown(*panel, "Frame/Rows/Row0/Band")) << "the own row is marked";
  EXPECT_TRUE(Shown(*panel, "Frame/Rows/Row0/Medal"));
  EXPECT_FALSE(Shown(*panel, "Frame/Rows/Row1"));
  EXPECT_EQ(panel->rowsText(), "1. Player (you) 1'234'567 m");
}

// Twelve rows in the file, the player's own the last: the shipped screen's ten rows show the
// best nine and the player's own at its true rank, the other players' rows unmarked.
TEST_F(SocialPanelsTest, TheOwnRowStaysInViewBelowTheShownRows) {
  std::string rows;
  // Scores run from 1000 for P0 down in tens to 900 for P10, so Row8 shows P8 with 1000 - 80 =
  // 920. The doubled braces come out of the formatting as single JSON braces.
  for (int i = 0; i < 11; ++i)
    rows += (i ? "," : "") + fmt::format(R"({{"player": "p{0}", "name": "P{0}", "score": {1}}})", i, 1000 - i * 10);
  data.Write(LocalGamesService::kFileName,
             std::string(R"({"leaderboards": {")") + GameData::LEADERBOARD_ID + R"(": [)" + rows + "]}}");
  // The fixture's service loaded before this file was written and knows none of its rows, so a
  // second one is built on the same path and made current for the panel.
  LocalGamesService other(data.path() / LocalGamesService::kFileName);
  GamesService::SetCurrent(&other);
  other.Authenticate(nullptr);
  other.ReportScore(GameData::LEADERBOARD_ID, 5);
  auto* panel = Make<LeaderboardPanel>("UI/LeaderboardPanel");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->entries().size(), 10u);
  EXPECT_EQ(Label(*panel, "Frame/Rows/Row0/Name"), "P0");
  EXPECT_EQ(Label(*panel, "Frame/Rows/Row8/Score"), "920 metres");
  // Row9 is the tenth and last line on the screen, yet it shows rank 12: the player's 5 ranks
  // below eleven others, and ranks 10 and 11 are left out to make room.
  EXPECT_EQ(Label(*panel, "Frame/Rows/Row9/Rank"), "12");
  EXPECT_EQ(Label(*panel, "Frame/Rows/Row9/Name"), "Player (me)");
  EXPECT_TRUE(Shown(*panel, "Frame/Rows/Row9/Band"));
  EXPECT_FALSE(Shown(*panel, "Frame/Rows/Row8/Band"));
  // Medals for the first three ranks only, each its own colour.
  EXPECT_TRUE(Shown(*panel, "Frame/Rows/Row2/Medal"));
  EXPECT_FALSE(Shown(*panel, "Frame/Rows/Row3/Medal"));
  EXPECT_FALSE(Shown(*panel, "Frame/Rows/Row9/Medal"));
  auto medal = [&](const char* row) { return At(*panel, row)->GetComponent<engine::Image>()->color(); };
  EXPECT_NE(medal("Frame/Rows/Row0/Medal"), medal("Frame/Rows/Row1/Medal"));
  EXPECT_NE(medal("Frame/Rows/Row1/Medal"), medal("Frame/Rows/Row2/Medal"));
}

TEST_F(SocialPanelsTest, TheAchievementsScreenShowsEveryLevel) {
  // Only three levels are reported, but the panel must list all nine. Levels 1 and 4 reach 100 and
  // count as unlocked while level 2 stops at 50, hence "2/9".
  service.ReportProgress(GameData::ACHIEVEMENT_LEVEL1, 100.0, nullptr);
  service.ReportProgress(GameData::ACHIEVEMENT_LEVEL2, 50.0, nullptr);
  service.ReportProgress(GameData::ACHIEVEMENT_LEVEL4, 100.0, nullptr);
  auto* panel = Make<AchievementsPanel>("UI/AchievementsPanel");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->states().size(), 9u);
  EXPECT_TRUE(panel->states()[0].unlocked);
  EXPECT_FALSE(panel->states()[1].unlocked);
  EXPECT_EQ(panel->states()[8].id, GameData::ACHIEVEMENT_LEVEL9);
  EXPECT_EQ(Label(*panel, "Frame/Summary"), "2/9");
  // What one card should show. The fill is the progress as a fraction, so 50 percent gives 0.5,
  // and level 9, which was never reported, gives 0.
  struct Want {
    int level;
    const char* status;
    bool unlocked;
    float fill;
  };
  for (const Want& w : {Want{1, "done", true, 1.0f}, Want{2, "50 pct", false, 0.5f}, Want{4, "done", true, 1.0f},
                        Want{9, "0 pct", false, 0.0f}}) {
    SCOPED_TRACE(w.level);
    // Ends in a slash so that the names of the card's parts can be appended directly.
    const std::string card = "Frame/Cards/Card" + std::to_string(w.level) + "/";
    EXPECT_EQ(Label(*panel, card + "Name"), "Rank " + std::to_string(w.level));
    EXPECT_EQ(Label(*panel, card + "Status"), w.status);
    EXPECT_EQ(Shown(*panel, card + "Check"), w.unlocked);
    EXPECT_EQ(Shown(*panel, card + "Lock"), !w.unlocked);
    EXPECT_FLOAT_EQ(At(*panel, card + "Bar/BarFill")->GetComponent<engine::Image>()->fillAmount(), w.fill);
  }
  const auto star = [&](int level) {
    return At(*panel, "Frame/Cards/Card" + std::to_string(level) + "/Star")->GetComponent<engine::Image>()->color();
  };
  EXPECT_NE(star(1), star(2)) << "a star not yet earned is drawn dimmed";
  const std::string rows = panel->rowsText();
  // Cuts out the first two lines: the inner find gives the end of the first, the outer one the end
  // of the second, and substr stops just before that newline.
  EXPECT_EQ(rows.substr(0, rows.find('\n', rows.find('\n') + 1)), "Level 1: done\nLevel 2: 50%");
}

TEST_F(SocialPanelsTest, ATapOnTheScreenClosesIt) {
  auto* panel = Make<LeaderboardPanel>("UI/LeaderboardPanel");
  ASSERT_NE(panel, nullptr);
  // The button is on the panel's own object and not on a child. Closing only deactivates that
  // object, so the panel pointer can still be used after the click.
  auto* button = panel->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  button->Click();
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(SocialPanelsTest, TheCloseButtonClosesEachScreen) {
  auto* board = Make<LeaderboardPanel>("UI/LeaderboardPanel");
  auto* ranks = Make<AchievementsPanel>("UI/AchievementsPanel");
  ASSERT_TRUE(board && ranks);
  // The casts bring both panels to their common base so that one loop can serve them; At needs no
  // more than a Component.
  for (engine::Component* panel : {static_cast<engine::Component*>(board), static_cast<engine::Component*>(ranks)}) {
    engine::GameObject* close = At(*panel, "Frame/CloseButton");
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(panel->gameObject().activeSelf()) << panel->gameObject().name();
  }
}

}  // namespace
