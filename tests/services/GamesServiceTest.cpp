/*
 * Tests the file-backed games service by itself, then the static social calls that stand in front
 * of whichever service is installed. The first fixture gives each test an empty temporary folder
 * and a captured log; many tests report something and then build a second service on the same
 * path, which shows what reached the disk and not just the memory. The second fixture installs a
 * recording service, so a test can compare the exact calls let through. Reports count only after a
 * sign-in, so tests sign in first unless the signed-out case is the point. The current service is
 * a global pointer and is cleared in both teardowns.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/FileCalls.h"
#include "engine/platform/Preferences.h"
#include "progress/GameData.h"
#include "services/LocalGamesService.h"
#include "services/ServicesTestSupport.h"
#include "services/SocialManager.h"
#include "services/ZADidoruDoroDaridu.h"
#include "support/HostileFiles.h"
#include "support/TempDir.h"

namespace {
using servicestest::Logged;
using servicestest::RecordingGamesService;

const auto ReadText = testsupport::TempDir::ReadText;

class LocalGamesServiceTest : public ::testing::Test {
 protected:
  // The captured log is shared by the whole process, so lines left by an earlier test are dropped
  // here; otherwise Logged could match one of them.
  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
  }
  void TearDown() override {
    GamesService::SetCurrent(nullptr);
    engine::Log::SetCapture(false);
  }
  std::filesystem::path File() const { return dir.path() / LocalGamesService::kFileName; }
  // Relies on Authenticate calling back before it returns, as the answer is checked on the next
  // line. A failed ASSERT leaves this helper only, not the test that called it.
  static void SignIn(LocalGamesService& s) {
    bool answer = false;
    s.Authenticate([&](bool ok) { answer = ok; });
    ASSERT_TRUE(answer);
  }
  testsupport::TempDir dir;
};

TEST_F(LocalGamesServiceTest, NothingIsKeptWhileSignedOut) {
  LocalGamesService s(File());
  s.SubmitEvent(GameData::EVENT_GEM_SINK, 20);
  s.ReportScore(GameData::LEADERBOARD_ID, 500);
  // Both flags start opposite to the expected result, so a callback that never runs and one that
  // answers true each fail the test.
  bool answered = false, accepted = true;
  s.ReportProgress(GameData::ACHIEVEMENT_LEVEL1, 100.0, [&](bool ok) {
    answered = true;
    accepted = ok;
  });
  EXPECT_TRUE(answered);
  EXPECT_FALSE(accepted);
  EXPECT_FALSE(std::filesystem::exists(File())) << "nothing was written";

  SignIn(s);
  EXPECT_EQ(s.EventCount(GameData::EVENT_GEM_SINK), 0u);
  EXPECT_TRUE(s.LeaderboardEntries(GameData::LEADERBOARD_ID).empty());
  EXPECT_TRUE(s.Achievements().empty());

  // The total ends at 20, not 25: the 5 sent after SignOut is dropped, while the sum from the
  // signed-in time can still be read.
  s.SubmitEvent(GameData::EVENT_GEM_SINK, 20);
  s.SignOut();
  s.SubmitEvent(GameData::EVENT_GEM_SINK, 5);
  EXPECT_EQ(s.EventCount(GameData::EVENT_GEM_SINK), 20u);
}

TEST_F(LocalGamesServiceTest, EverythingReportedWhileSignedInIsOnDiskAtOnce) {
  {
    // The service lives in an inner block, and saved() is checked before that block ends. The data
    // must therefore be on disk through the reports themselves, with no help from the destructor.
    LocalGamesService s(File());
    SignIn(s);
    s.SubmitEvent(GameData::EVENT_GEM_SOURCE, 10);
    s.SubmitEvent(GameData::EVENT_GEM_SOURCE, 10);
    s.SubmitEvent(GameData::EVENT_MISSION_WON, 1);
    s.ReportProgress(GameData::ACHIEVEMENT_LEVEL2, 100.0, nullptr);
    s.ReportProgress(GameData::ACHIEVEMENT_LEVEL3, 40.0, nullptr);
    s.ReportProgress(GameData::ACHIEVEMENT_LEVEL3, 10.0, nullptr);
    s.ReportScore(GameData::LEADERBOARD_ID, 420);
    EXPECT_TRUE(s.saved());
  }
  LocalGamesService again(File());
  // Event totals are read before signing in, straight from the loaded file. The two reports of 10
  // were added up to 20.
  EXPECT_EQ(again.EventCount(GameData::EVENT_GEM_SOURCE), 20u);
  EXPECT_EQ(again.EventCount(GameData::EVENT_MISSION_WON), 1u);
  SignIn(again);
  const auto achievements = again.Achievements();
  ASSERT_EQ(achievements.size(), 2u);
  EXPECT_EQ(achievements[0].id, GameData::ACHIEVEMENT_LEVEL2);
  EXPECT_TRUE(achievements[0].unlocked);
  EXPECT_FALSE(achievements[0].unlockedAt.empty());
  EXPECT_EQ(achievements[1].id, GameData::ACHIEVEMENT_LEVEL3);
  EXPECT_FALSE(achievements[1].unlocked);
  EXPECT_EQ(achievements[1].progress, 40.0) << "progress never goes back";
  const auto rows = again.LeaderboardEntries(GameData::LEADERBOARD_ID);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 420);
  EXPECT_TRUE(rows[0].isLocalPlayer);
  EXPECT_EQ(rows[0].playerName, LocalGamesService::kDefaultPlayerName);
  // A temporary file beside the real one must not be left behind once a save has succeeded.
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));
}

TEST_F(LocalGamesServiceTest, TheLeaderboardKeepsTheBest) {
  LocalGamesService s(File());
  SignIn(s);
  // 500 is stored, 300 is lower, 800 replaces it, the second 800 only ties and 20 is lower again,
  // so one row with 800 at rank 1 remains.
  for (int score : {500, 300, 800, 800, 20}) s.ReportScore(GameData::LEADERBOARD_ID, score);
  const auto rows = s.LeaderboardEntries(GameData::LEADERBOARD_ID);
  ASSERT_EQ(rows.size(), 1u) << "one row per player";
  EXPECT_EQ(rows[0].score, 800);
  EXPECT_EQ(rows[0].rank, 1);
  EXPECT_TRUE(s.LeaderboardEntries("another.board").empty());
}

TEST_F(LocalGamesServiceTest, RowsOfOtherPlayersAreRankedWithTheLocalOne) {
  // The file has to be in place before the service is built, because loading happens in the
  // constructor. With 900 and 100 already there, the local 450 lands between them at rank 2.
  dir.Write(LocalGamesService::kFileName, R"({"format": 1, "leaderboards": {")" +
                                              std::string(GameData::LEADERBOARD_ID) +
                                              R"(": [{"player": "p2", "name": "Kaede", "score": 900, "date": "x"},
                                                     {"player": "p3", "name": "Ren", "score": 100, "date": "y"}]}})");
  LocalGamesService s(File());
  SignIn(s);
  s.ReportScore(GameData::LEADERBOARD_ID, 450);
  const auto rows = s.LeaderboardEntries(GameData::LEADERBOARD_ID);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].playerName, "Kaede");
  EXPECT_EQ(rows[1].score, 450);
  EXPECT_TRUE(rows[1].isLocalPlayer);
  EXPECT_EQ(rows[1].rank, 2);
  EXPECT_EQ(rows[2].playerName, "Ren");
}

TEST_F(LocalGamesServiceTest, AnUnreadableFileIsReportedAndKeptAside) {
  // The text opens like valid JSON and then breaks into plain words, so parsing fails part way
  // through and not at the first byte.
  const std::string garbage = "{\"events\": {\"a\": 3}, this is not json";
  dir.Write(LocalGamesService::kFileName, garbage);
  LocalGamesService s(File());
  EXPECT_TRUE(Logged({LocalGamesService::kFileName, "(document)", "not a JSON object"}));
  SignIn(s);
  s.SubmitEvent(GameData::EVENT_OPENED_CHEST, 1);
  EXPECT_EQ(ReadText(File().string() + ".broken-1"), garbage) << "the old bytes are kept";
  // A new service reads the count back, which shows that the damaged file was replaced by a
  // readable one as soon as the event was reported.
  EXPECT_EQ(LocalGamesService(File()).EventCount(GameData::EVENT_OPENED_CHEST), 1u);
}

TEST_F(LocalGamesServiceTest, BadValuesAreReportedByKeyAndTheRestIsKept) {
  // Events, achievements and leaderboards each mix good and bad entries, so the test can tell one
  // skipped entry from a whole section thrown away. The large score is 2^64 - 1; cut down to 32
  // bits it would turn into -1 and look like an ordinary number.
  const std::string text = R"({
    "format": 1,
    "profile": {"id": "local", "name": "Hana"},
    "events": {"good": 7, "negative": -3, "text": "many"},
    "achievements": {"a1": {"progress": 100, "unlockedAt": "2026-01-01T00:00:00Z"}, "a2": "done"},
    "leaderboards": {"board": [{"player": "local", "score": 55}, {"player": "x", "score": "lots"}, {"player": "y", "score": 18446744073709551615}], "bad": 4},
    "fromANewerVersion": {"keep": true}
  })";
  dir.Write(LocalGamesService::kFileName, text);
  LocalGamesService s(File());
  EXPECT_TRUE(Logged({LocalGamesService::kFileName, "events.negative"}));
  EXPECT_TRUE(Logged({LocalGamesService::kFileName, "events.text"}));
  EXPECT_TRUE(Logged({LocalGamesService::kFileName, "achievements.a2"}));
  // The index in the logged key is the position in the file's array, counted from 0: "lots"
  // belongs to the second row, so it is board[1].
  EXPECT_TRUE(Logged({LocalGamesService::kFileName, "leaderboards.board[1]"}));
  EXPECT_TRUE(Logged({LocalGamesService::kFileName, "leaderboards.board[2]"})) << "a score past 32 bits is not wrapped";
  EXPECT_TRUE(Logged({LocalGamesService::kFileName, "leaderboards.bad"}));
  EXPECT_EQ(s.EventCount("good"), 7u);
  EXPECT_EQ(s.playerName(), "Hana");

  // Signing in is the only step between loading and the file checks below that can cause a write,
  // so the copy and the rewritten file both come from it.
  SignIn(s);
  // Of the three rows only the one with 55 survives. It has no name of its own in the file, so
  // "Hana" must come from the profile.
  EXPECT_EQ(s.LeaderboardEntries("board").size(), 1u);
  EXPECT_EQ(s.LeaderboardEntries("board")[0].playerName, "Hana");
  ASSERT_EQ(s.Achievements().size(), 1u);
  EXPECT_EQ(s.Achievements()[0].unlockedAt, "2026-01-01T00:00:00Z");
  EXPECT_EQ(ReadText(File().string() + ".broken-1"), text) << "copied aside before the first rewrite";
  const nlohmann::json now = nlohmann::json::parse(ReadText(File()));
  EXPECT_EQ(now["fromANewerVersion"]["keep"], true) << "keys of a newer format survive a rewrite";
  EXPECT_EQ(now["events"]["good"], 7);
}

TEST_F(LocalGamesServiceTest, SignInFailsWhenTheProfileCannotBeStored) {
  // The parent folder does not exist, so storing the profile fails. The answer starts as true, so
  // a callback that never runs cannot pass for a refusal.
  LocalGamesService s(dir.path() / "no-such-folder" / LocalGamesService::kFileName);
  bool answer = true;
  s.Authenticate([&](bool ok) { answer = ok; });
  EXPECT_FALSE(answer);
  EXPECT_FALSE(s.IsSignedIn());
  EXPECT_TRUE(Logged({"games service not saved"}));
}

TEST_F(LocalGamesServiceTest, ScreensShowTheLeaderboardAndAchievementsOnlyWhenSignedIn) {
  LocalGamesService s(File());
  std::string shown;
  int achievementsShown = 0;
  // The two callbacks stand in for the real screens. One keeps the id it was given and the other
  // counts, which also shows that a single request opens the achievements once.
  s.SetScreens([&](std::string_view id) { shown = std::string(id); }, [&] { ++achievementsShown; });
  s.ShowLeaderboard(GameData::LEADERBOARD_ID);
  s.ShowAchievements();
  EXPECT_EQ(shown, "");
  EXPECT_EQ(achievementsShown, 0);
  SignIn(s);
  s.ShowLeaderboard(GameData::LEADERBOARD_ID);
  s.ShowAchievements();
  EXPECT_EQ(shown, GameData::LEADERBOARD_ID);
  EXPECT_EQ(achievementsShown, 1);
}

TEST_F(LocalGamesServiceTest, DeferredWritesWaitForTheFlushAndAFailedOneIsRetriedAndReportedUntilWritten) {
  LocalGamesService s(File());
  SignIn(s);
  // Signing in writes at once because deferral is still off, so the file's text is taken as the
  // baseline before deferral is switched on.
  const std::string afterSignIn = ReadText(File());
  s.SetDeferredWrites(true);
  s.SubmitEvent(GameData::EVENT_MISSION_LOST, 1);
  s.ReportScore(GameData::LEADERBOARD_ID, 77);
  EXPECT_EQ(ReadText(File()), afterSignIn) << "nothing written before the flush";
  EXPECT_TRUE(s.Flush());
  EXPECT_EQ(LocalGamesService(File()).EventCount(GameData::EVENT_MISSION_LOST), 1u);

  // The folder goes away. The per-frame flush tries once, then waits before it tries again, so
  // a broken disk costs neither a write nor a log line a frame; every flush says the changes
  // are not written until they are.
  const std::filesystem::path file = dir.path() / "sub" / LocalGamesService::kFileName;
  std::filesystem::create_directories(file.parent_path());
  // This service signs in while its folder still exists, since a sign-in has to store the profile.
  // Only then is the folder removed, so the failures counted below belong to the later event.
  LocalGamesService t(file);
  SignIn(t);
  t.SetDeferredWrites(true);
  std::filesystem::remove_all(file.parent_path());
  engine::Log::ClearCaptured();
  // Counts the failed saves by their log lines. The log was cleared just before, so the sign-in
  // and the first half of the test add nothing.
  auto failures = [] {
    int n = 0;
    for (const auto& line : engine::Log::Captured()) n += line.find("games service not saved") != std::string::npos;
    return n;
  };
  t.SubmitEvent(GameData::EVENT_MISSION_LOST, 1);
  EXPECT_FALSE(t.FlushDue());
  EXPECT_EQ(failures(), 1);
  // The first FlushDue tried and failed, giving one log line. The next kFirstRetryFrames calls
  // only wait, so the count stays at 1, and the call after the loop is the one that tries again
  // and makes it 2.
  for (int frame = 0; frame < LocalGamesService::kFirstRetryFrames; ++frame) {
    if (frame == 10) t.SubmitEvent(GameData::EVENT_MISSION_LOST, 1);  // a new change waits too
    EXPECT_FALSE(t.FlushDue());
  }
  EXPECT_EQ(failures(), 1);
  EXPECT_FALSE(t.FlushDue());
  EXPECT_EQ(failures(), 2) << "retried after the pause, without a new change";
  EXPECT_FALSE(t.saved());
  // The disk is back: the next flush (a pause of the app, the quit) writes what was pending.
  std::filesystem::create_directories(file.parent_path());
  // Flush writes without waiting for the retry pause, although the last FlushDue has only just
  // failed. The two events pending in memory give the 2 read back below.
  EXPECT_TRUE(t.Flush());
  EXPECT_TRUE(t.saved());
  EXPECT_EQ(LocalGamesService(file).EventCount(GameData::EVENT_MISSION_LOST), 2u) << "the memory stayed right";
  t.SubmitEvent(GameData::EVENT_MISSION_LOST, 1);
  EXPECT_TRUE(t.FlushDue()) << "a good write ends the pause";
  EXPECT_EQ(LocalGamesService(file).EventCount(GameData::EVENT_MISSION_LOST), 3u);
}

TEST_F(LocalGamesServiceTest, HostileFilesAreNamedKeptAsTheyWereAndTheServiceStillWorks) {
  using testsupport::TextFile;
  // 100000 nested arrays, far past the 64 levels named in the expected message, and deep enough to
  // exhaust the stack of code that recurses once per level.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    testsupport::HostileFile file;
    bool movedAtLoad;    // kept aside at once (else copied before the first rewrite)
    std::uint64_t wins;  // the count read back for EVENT_MISSION_WON before the new report
  };
  std::vector<Case> cases;
  // Each generated file is expected to be moved away during loading, so nothing is read from it
  // and the count starts at 0.
  for (const testsupport::HostileFile& f : testsupport::HostileJsonFiles(
           LocalGamesService::kMaxFileBytes, R"({"events": {"x": 1}})", R"({"events": {"x": 1)"))
    cases.push_back({f, true, 0});
  // Kept under an unknown key, this used to be copied recursively and crash the start.
  cases.push_back(
      {{"deep under a newer key", TextFile("{\"fromANewerVersion\": " + deep + "}"), "nests deeper than 64 levels"},
       true,
       0});
  cases.push_back(
      {{"deep under a known key", TextFile("{\"events\": " + deep + "}"), "nests deeper than 64 levels"}, true, 0});
  // This text parses, so the file stays in place at load and its good count of 4 is kept; only
  // "events.y" is reported. After the new event the file must hold 5.
  cases.push_back(
      {{"wrong types",
        TextFile("{\"events\": {\"" + std::string(GameData::EVENT_MISSION_WON) + "\": 4, \"y\": \"many\"}}"),
        "events.y"},
       false,
       4});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.name);
    testsupport::TempDir d;
    const std::filesystem::path file = d.path() / LocalGamesService::kFileName;
    c.file.make(file);
    struct stat before {};
    // lstat looks at the directory entry itself and does not follow a link. Its inode number is
    // compared later to tell a move from a copy.
    ASSERT_EQ(::lstat(file.c_str(), &before), 0);
    // The contents are read only from a regular file whose reads are meant to work. The other
    // cases are checked by inode, so an empty string serves for them.
    const std::string bytes = S_ISREG(before.st_mode) && !c.file.readFails ? ReadText(file) : "";
    engine::Log::ClearCaptured();
    std::unique_ptr<LocalGamesService> s;
    {
      // The failing read is limited to this block, where the constructor loads the file. The
      // checks further down need working reads to see what was saved.
      engine::FileCalls calls = engine::FileCalls::System();
      if (c.file.readFails) calls.read = testsupport::FailingRead;
      engine::ScopedFileCalls scoped(calls);
      s = std::make_unique<LocalGamesService>(file);
    }
    EXPECT_TRUE(Logged({file.string(), c.file.logged}));
    EXPECT_EQ(s->EventCount(GameData::EVENT_MISSION_WON), c.wins);
    const std::filesystem::path kept = file.string() + ".broken-1";
    // exists() follows a link and answers false when its target is missing, so is_symlink() is
    // asked as well to find a dangling link that was moved aside.
    EXPECT_EQ(std::filesystem::exists(kept) || std::filesystem::is_symlink(kept), c.movedAtLoad);
    SignIn(*s);
    s->SubmitEvent(GameData::EVENT_MISSION_WON, 1);
    ASSERT_TRUE(s->saved());
    EXPECT_EQ(LocalGamesService(file).EventCount(GameData::EVENT_MISSION_WON), c.wins + 1);
    struct stat aside {};
    ASSERT_EQ(::lstat(kept.c_str(), &aside), 0);
    // A rename keeps the inode, so equal numbers prove the entry itself was moved. A copy is a
    // different file, so there the contents are compared instead.
    if (c.movedAtLoad)
      EXPECT_EQ(aside.st_ino, before.st_ino) << "the very thing that was there, moved";
    else
      EXPECT_EQ(ReadText(kept), bytes) << "copied as it was before the first rewrite";
  }
}

// ---- SocialManager and ZADidoruDoroDaridu over a service that records everything ----

class SocialManagerTest : public ::testing::Test {
 protected:
  // Preferences are opened in the test's own folder. That keeps the stored sign-in flag private to
  // the test and also decides where a local service puts its file.
  void SetUp() override {
    engine::Preferences::Open(dir.path() / "preferences.json");
    GamesService::SetCurrent(&rec);
  }
  void TearDown() override {
    SocialManager::Shutdown();
    GamesService::SetCurrent(nullptr);
    engine::Preferences::Close();
  }
  testsupport::TempDir dir;
  RecordingGamesService rec;
};

TEST_F(SocialManagerTest, SignedOutNothingReachesTheService) {
  ZADidoruDoroDaridu::SubmitEvent(GameData::EVENT_GEM_SINK, 20);
  SocialManager::ReportHighScore(GameData::LEADERBOARD_ID, 300);
  SocialManager::ShowLeaderboard(GameData::LEADERBOARD_ID);
  SocialManager::ShowAchievements();
  // The recorder notes calls even while signed out, so an empty list proves the callers held them
  // back. Unlike LocalGamesService, which answers false when signed out, SocialManager does not
  // run the progress callback at all here.
  bool called = false;
  SocialManager::ReportAchievementProgress(GameData::ACHIEVEMENT_LEVEL1, 100.0, [&](bool) { called = true; });
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_FALSE(called);

  // The flag is set directly and not through Authenticate, so no "authenticate" entry appears in
  // the list compared below.
  rec.signedIn = true;
  ZADidoruDoroDaridu::SubmitEvent(GameData::EVENT_GEM_SINK, 20);
  SocialManager::ReportHighScore(GameData::LEADERBOARD_ID, 300);
  SocialManager::ShowLeaderboard(GameData::LEADERBOARD_ID);
  SocialManager::ShowAchievements();
  SocialManager::ReportAchievementProgress(GameData::ACHIEVEMENT_LEVEL1, 100.0, [&](bool ok) { called = ok; });
  const std::vector<std::string> expected = {
      std::string("event ") + GameData::EVENT_GEM_SINK + " 20",
      std::string("score ") + GameData::LEADERBOARD_ID + " 300",
      std::string("leaderboard ") + GameData::LEADERBOARD_ID,
      "achievements",
      std::string("progress ") + GameData::ACHIEVEMENT_LEVEL1 + " 100",
  };
  EXPECT_EQ(rec.calls, expected);
  EXPECT_TRUE(called);
}

TEST_F(SocialManagerTest, TheSignInAnswerIsStoredAndASignOutStoresThatTheNextStartStaysOut) {
  // The fallback of -1 in the reads below tells a stored 0 from a key that was never written. A
  // refused sign-in stores 0, a successful one stores 1 and a sign-out stores 0 again.
  rec.authenticateAnswer = false;
  SocialManager::SignIn();
  EXPECT_EQ(engine::Preferences::GetInt(SocialManager::SOCIAL_SIGNED_IN_KEY, -1), 0);
  EXPECT_FALSE(SocialManager::IsSignedIn());
  rec.authenticateAnswer = true;
  SocialManager::SignIn();
  EXPECT_EQ(engine::Preferences::GetInt(SocialManager::SOCIAL_SIGNED_IN_KEY, -1), 1);
  EXPECT_TRUE(SocialManager::IsSignedIn());
  SocialManager::SignOut();
  EXPECT_FALSE(SocialManager::IsSignedIn());
  EXPECT_EQ(engine::Preferences::GetInt(SocialManager::SOCIAL_SIGNED_IN_KEY, -1), 0);
}

TEST_F(SocialManagerTest, InitializeKeepsAnInstalledServiceAndOtherwiseInstallsTheLocalOne) {
  // SetUp has already installed the recorder, so Initialize leaves it alone and creates no local
  // service.
  SocialManager::Initialize();
  EXPECT_EQ(&GamesService::Current(), &rec);
  EXPECT_EQ(SocialManager::LocalService(), nullptr);

  GamesService::SetCurrent(nullptr);
  SocialManager::Initialize();
  LocalGamesService* local = SocialManager::LocalService();
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->file(), dir.path() / LocalGamesService::kFileName);
  SocialManager::SignIn();
  EXPECT_TRUE(SocialManager::IsSignedIn());
  ZADidoruDoroDaridu::SubmitEvent(GameData::EVENT_COLLECT_SHURIKEN, 1);
  EXPECT_EQ(local->EventCount(GameData::EVENT_COLLECT_SHURIKEN), 1u);

  // Another data folder (a new run, the next test) gets its own file.
  testsupport::TempDir other;
  // Opening preferences elsewhere and initializing again must swap the local service for one on
  // the new folder. The sign-in made on the first one does not carry over.
  engine::Preferences::Open(other.path() / "preferences.json");
  SocialManager::Initialize();
  ASSERT_NE(SocialManager::LocalService(), nullptr);
  EXPECT_EQ(SocialManager::LocalService()->file(), other.path() / LocalGamesService::kFileName);
  EXPECT_FALSE(SocialManager::IsSignedIn());
}

}  // namespace
