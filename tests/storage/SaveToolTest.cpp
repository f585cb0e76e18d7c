// The save inspector, run as the real executable against saves written by the game's code.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "storage/HXHash.h"
#include "support/TempDir.h"

namespace {

// Runs the save inspector as a child process on a folder that DataStorage has filled, and judges
// it by its exit code, its output and the folder's content. The tool sees only what is on disk, so
// a test must call DataStorage::Save before running it. Its two commands answer differently to a
// bad save: check exits with 1, while dump still exits with 0 and describes the trouble in its
// JSON. In both cases the folder must stay as it was, unlike when the game itself loads a bad
// save.
const std::string kTool = std::string(TOBIKAGE_BINARY_DIR) + "/tools/savetool/tobikage-save";

// An exit code of -1 means the tool gave none: the pipe could not be opened, or the process did
// not end by exiting.
struct ToolRun {
  int exitCode = -1;
  std::string out;
};

// The command goes through the shell, so arguments must arrive already quoted. Standard error is
// dropped to keep stray messages out of the JSON. The output is read to its end before pclose
// waits for the process, since a child with a full pipe would otherwise never finish.
ToolRun Tool(const std::string& args) {
  ToolRun r;
  FILE* p = popen((kTool + " " + args + " 2>/dev/null").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  // pclose gives a wait status, not the exit code, so the code has to be taken out of it, and only
  // after a normal exit.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class SaveToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kTool)) << "build the tobikage_save target first";
    engine::Log::SetQuiet(true);
    // DataStorage is static and shared by the tests in this executable, so earlier state is shut
    // down first. The folder must be set before Initialize, or the storage would open elsewhere.
    DataStorage::Shutdown();
    DataStorage::SetDataDirectory(dir.path());
    DataStorage::Initialize();
  }
  // Runs before the fixture's members are destroyed, so the storage is closed while its folder
  // still exists.
  void TearDown() override {
    DataStorage::Shutdown();
    engine::Log::SetQuiet(false);
  }
  std::filesystem::path SavePath() const { return dir / (HXHash::GetHash(DataStorage::saveFileName) + ".txt"); }
  // Single quotes keep a folder path with spaces as one shell word.
  std::string Args(const std::string& command) const { return command + " --data-dir '" + dir.path().string() + "'"; }
  testsupport::TempDir dir;
};

TEST_F(SaveToolTest, DumpShowsWhatTheGameWrote) {
  PlayerStats::PlayerGoldIncrement(321);
  PlayerStats::ExperiencePointsIncrement(140);
  PlayerStats::UnlockNewShuriken(0);
  PlayerStats::UnlockNewShuriken(3);
  // Chests are counted from 0 here but from 1 in the keys, so chest 1 shows up as chest2_type and
  // chest2_waitTime.
  PlayerStats::UpdateChestData(1, CHEST_LEVEL_1, true);
  DataStorage::SetJumpControl(1);
  DataStorage::SetTutorialPlayed();
  ASSERT_TRUE(DataStorage::Save());
  // Preferences are a separate file in the same folder, written here by hand because
  // DataStorage::Save does not stand for it in this test.
  testsupport::TempDir::WriteText(dir / "preferences.json", R"({"SWIPETYPE": 2})");

  const ToolRun r = Tool(Args("dump"));
  // Has to hold before parsing: with no output the parse would throw and hide the real failure.
  ASSERT_EQ(r.exitCode, 0);
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["load"], "loaded");
  const auto& p = j["progress"];
  EXPECT_EQ(p["Gold_Key"]["value"], 321);
  EXPECT_EQ(p["Gold_Key"]["integrity"], "passed");
  EXPECT_EQ(p["experienceLevel_Key"]["value"], 140);
  EXPECT_EQ(p["shuriken_list"]["value"], "0,3");
  EXPECT_EQ(p["chest2_type"]["value"], CHEST_LEVEL_1);
  EXPECT_EQ(p["chest2_waitTime"]["value"], 10);
  EXPECT_EQ(p["Gems_Key"]["integrity"], "absent");  // never away from its default
  EXPECT_EQ(p["Gems_Key"]["value"], 0);
  EXPECT_EQ(p["activemission4_key_index"]["value"], 3);
  EXPECT_EQ(p["currentmission_key"]["value"], 4);
  EXPECT_EQ(j["settings"]["SoundOnKey"]["value"], true);
  const auto& s = j["settings"];
  EXPECT_EQ(s["applicationVersion"]["value"], "1.0.8");
  EXPECT_EQ(s["jumpControlKey"]["value"], 1);
  EXPECT_EQ(s["TutorialPlayedKey"]["value"], true);
  EXPECT_EQ(j["entries"]["unknown"], 0);
  EXPECT_EQ(j["preferences"]["values"]["SWIPETYPE"], 2);
  EXPECT_EQ(Tool(Args("check")).exitCode, 0);
}

TEST_F(SaveToolTest, CheckFailsOnTamperingAndUnreadableFilesAndTouchesNothing) {
  PlayerStats::PlayerGemsIncrement(5);
  ASSERT_TRUE(DataStorage::Save());
  auto tables = SaveFileTables::Decode(testsupport::TempDir::ReadBytes(SavePath()));
  ASSERT_TRUE(tables);
  // Changes the stored number but not its hash, so the file still decodes and only this one value
  // fails its check.
  tables->intValues.Set(HXHash::GetHash("Gems_Key"), 999);
  testsupport::TempDir::WriteBytes(SavePath(), tables->Encode(0, 0));

  const ToolRun check = Tool(Args("check"));
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_NE(check.out.find("Gems_Key"), std::string::npos);
  // The same file that fails check must still dump as valid JSON, with the failure told per value.
  const auto j = nlohmann::json::parse(Tool(Args("dump")).out);
  EXPECT_EQ(j["progress"]["Gems_Key"]["integrity"], "failed");
  EXPECT_EQ(j["progress"]["Gems_Key"]["value"], 0);  // what the game will read
  EXPECT_FALSE(j["progress"]["Gems_Key"]["reason"].get<std::string>().empty());

  // Three bytes are too few for any save, so here the whole file is unreadable, not just one
  // value.
  const std::vector<std::uint8_t> cut = {1, 2, 3};
  testsupport::TempDir::WriteBytes(SavePath(), cut);
  EXPECT_EQ(Tool(Args("check")).exitCode, 1);
  EXPECT_EQ(nlohmann::json::parse(Tool(Args("dump")).out)["load"], "unreadable");
  EXPECT_EQ(testsupport::TempDir::ReadBytes(SavePath()), cut);  // not moved aside, not rewritten
  EXPECT_EQ(dir.List().size(), 1u);

  // A folder without a save also fails the check, and looking must not create one.
  testsupport::TempDir empty;
  EXPECT_EQ(Tool("check --data-dir '" + empty.path().string() + "'").exitCode, 1);
  EXPECT_TRUE(empty.List().empty());
}

TEST_F(SaveToolTest, WhatCannotBeReadIsNamedWithItsReasonAndNothingAborts) {
  ASSERT_TRUE(DataStorage::Save());
  // A good save plus one byte, which gives the "1 bytes follow" reason in the last case.
  std::vector<std::uint8_t> junk = testsupport::TempDir::ReadBytes(SavePath());
  junk.push_back('x');
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "is a directory"},
      {"FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a pipe"},
      {"/dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "is a device"},
      {"NUL-filled",
       [](const std::filesystem::path& p) { testsupport::TempDir::WriteBytes(p, std::vector<std::uint8_t>(64)); },
       "only zero bytes"},
      {"trailing junk", [&junk](const std::filesystem::path& p) { testsupport::TempDir::WriteBytes(p, junk); },
       "1 bytes follow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The maker functions need the name free, as mkfifo and create_symlink fail on an existing
    // entry. remove_all also clears a directory, and it removes a symlink without following it to
    // /dev/zero.
    std::filesystem::remove_all(SavePath());
    c.make(SavePath());
    const ToolRun check = Tool(Args("check"));
    EXPECT_EQ(check.exitCode, 1);
    // The message must name the file first and then give the reason.
    EXPECT_NE(check.out.find(SavePath().string() + ": "), std::string::npos) << check.out;
    EXPECT_NE(check.out.find(c.reason), std::string::npos) << check.out;
    const ToolRun dump = Tool(Args("dump"));
    ASSERT_EQ(dump.exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(dump.out)["load"], "unreadable");
    EXPECT_EQ(dir.List().size(), 1u) << "nothing is moved or written";
  }
}

TEST_F(SaveToolTest, DumpRefusesADeepOrUnreadablePreferencesFileByName) {
  // The save itself is good, so whatever is unreadable in the dump is the preferences file alone.
  ASSERT_TRUE(DataStorage::Save());
  const std::filesystem::path prefs = dir / "preferences.json";
  // The first text is 100000 arrays inside one object, enough to exhaust the stack of a parser
  // that recurses without a limit. The second is valid JSON whose top level is an array.
  const std::pair<std::string, const char*> cases[] = {
      {"{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nests deeper than 64 levels"},
      {"[1]", "is not a JSON object"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(reason);
    testsupport::TempDir::WriteText(prefs, text);
    const ToolRun dump = Tool(Args("dump"));
    ASSERT_EQ(dump.exitCode, 0);
    const auto p = nlohmann::json::parse(dump.out)["preferences"];
    EXPECT_EQ(p["load"], "unreadable");
    // Compared as a whole, so the reason must be exactly this text, not merely contain it as in
    // the save checks.
    EXPECT_EQ(p["reason"], reason);
  }
  // The text file left by the loop must go first, since a directory cannot be created over it.
  std::filesystem::remove(prefs);
  std::filesystem::create_directory(prefs);
  const auto p = nlohmann::json::parse(Tool(Args("dump")).out)["preferences"];
  EXPECT_EQ(p["reason"], "is a directory");
}

}  // namespace
