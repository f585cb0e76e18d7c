// Runs the art and sound builders on broken sources: they must report each fault with its file
// and key, still write everything that is sound, and end with the data-error status, never a
// crash.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BuildPaths.h"

namespace fs = std::filesystem;

namespace {

// The build that holds the art and sound builders (a sanitizer build borrows the normal one's).
const fs::path kBinary = TOBIKAGE_PIPELINE_BINARY_DIR;
// The folder above the assets, from which the art test copies content/art.
const fs::path kSource = fs::path(TOBIKAGE_ASSET_DIR).parent_path();

// Starts as a failure: the status stays -1 unless the process is seen to exit normally, so a tool
// that never ran cannot pass for one that ended with a status.
struct ToolRun {
  int status = -1;  ///< exit status, or -1 when the process did not exit normally
  std::string log;
};

// Runs the tool through the shell and waits for it. Standard output is dropped and standard error
// goes to log.txt in dir, so only faults reported on standard error can meet the log checks. The
// directory must exist before the call, as the shell creates the log file but not its folder.
ToolRun Tool(const fs::path& exe, const std::string& args, const fs::path& dir) {
  ToolRun r;
  const fs::path log = dir / "log.txt";
  int raw = std::system((exe.string() + " " + args + " > /dev/null 2> " + log.string()).c_str());
  // The raw value is a wait status, not the exit code: on Linux an exit with 3 arrives as 768, and
  // WEXITSTATUS turns it back into 3.
  if (raw != -1 && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
  std::ifstream in(log);
  std::stringstream ss;
  ss << in.rdbuf();
  r.log = ss.str();
  return r;
}

// Replaces a file that is already there, which is how a copied good source becomes a broken one.
void Write(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

class PipelineRobustness : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes running side by side out of each
    // other's files.
    m_dir = fs::temp_directory_path() / ("tobikage_pipeline_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Output left by an earlier process with the same id would otherwise satisfy the checks that
    // files exist.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  fs::path m_dir;
};

}  // namespace

TEST_F(PipelineRobustness, ArtBuilderReportsBrokenSourcesAndPaintsTheRest) {
  const fs::path exe = kBinary / "tools" / "artgen" / "tobikage-artgen";
  ASSERT_TRUE(fs::exists(exe)) << exe;
  const fs::path art = m_dir / "art";
  // Works on a copy, so the real sources stay whole while three of them are overwritten below and
  // the others remain good input.
  fs::copy(kSource / "content" / "art", art, fs::copy_options::recursive);
  Write(art / "ninja.json", "{\"canvas\": [40, 36], \"animations\": {\"run\": ");  // cut short
  Write(art / "shuriken.json", "{\"designs\": {\"star\": {\"points\": \"four\", \"hole\": \"yes\"}}}");
  // Puts faults at several depths: a number for the outer pit, text for the inner pit's color, an
  // unknown feature kind, a text count and a number in place of a whole backdrop. Temple keeps
  // enough to be painted all the same.
  Write(art / "backdrops.json",
        "{\"pit\": 5, \"backdrops\": {\"temple\": {\"pit\": {\"color\": \"dark\"}, \"background\": {\"sky\": "
        "[\"#102030\", \"blue\"], \"features\": ["
        "{\"kind\": \"volcano\"}, {\"kind\": \"clouds\", \"count\": \"many\", \"colors\": [\"#ffffff\"]}]}},"
        " \"bamboo\": 7}}");
  ToolRun r = Tool(exe, "--art " + art.string() + " --out " + (m_dir / "out").string(), m_dir);
  EXPECT_EQ(r.status, 3) << r.log;
  // Looks for file names and key paths only, so a message may be reworded as long as it still says
  // where the fault is.
  EXPECT_NE(r.log.find("ninja.json"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("designs.star.points"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("features[0].kind"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("backdrops.bamboo"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("key 'pit'"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("backdrops.temple.pit.color"), std::string::npos) << r.log;
  // The sound sources still became atlases, the broken backdrop still got its background.
  EXPECT_TRUE(fs::exists(m_dir / "out" / "tiles.png"));
  EXPECT_TRUE(fs::exists(m_dir / "out" / "ui.json"));
  EXPECT_TRUE(fs::exists(m_dir / "out" / "bg_temple.png"));
}

TEST_F(PipelineRobustness, SoundBuilderReportsBrokenSourcesAndMakesTheRest) {
  const fs::path exe = kBinary / "tools" / "soundgen" / "tobikage-soundgen";
  ASSERT_TRUE(fs::exists(exe)) << exe;
  const fs::path snd = m_dir / "sound";
  fs::create_directories(snd);
  // The clip "good" is the control that must come out whole. The others mix an unknown wave, text
  // where numbers belong, layers that are no list, and the huge values 1e9 and 1e6.
  Write(snd / "effects.json",
        "{\"clips\": {"
        "\"good\": {\"layers\": [{\"wave\": \"square\", \"freq\": 440, \"length\": 0.1}]},"
        "\"banjo\": {\"layers\": [{\"wave\": \"banjo\", \"freq\": \"high\", \"length\": 1e9}]},"
        "\"empty\": {\"layers\": \"none\"},"
        "\"wrongLevel\": {\"level\": \"loud\", \"loop\": 1, \"layers\": [{\"wave\": \"noise\", \"repeat\": {\"count\": "
        "1e6}}]}}}");
  // The song has a bad note, H9, and an order naming pattern B, which is not defined, yet song.wav
  // must still be written.
  Write(snd / "music.json",
        "{\"instruments\": {\"lead\": {\"wave\": \"sine\"}}, \"tracks\": {"
        "\"song\": {\"bpm\": 120, \"parts\": {\"lead\": {}}, \"patterns\": {\"A\": {\"lead\": \"C5 - H9 . x\"}}, "
        "\"order\": [\"A\", \"B\"]},"
        "\"broken\": {\"bpm\": \"fast\", \"order\": [\"A\"]},"
        "\"notATrack\": 12}}");
  ToolRun r = Tool(exe, "--sound " + snd.string() + " --out " + (m_dir / "out").string(), m_dir);
  EXPECT_EQ(r.status, 3) << r.log;
  EXPECT_NE(r.log.find("clips.banjo.layers[0].wave"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("clips.empty"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("clips.wrongLevel.level"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("'H9'"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("tracks.song.order"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("tracks.notATrack"), std::string::npos) << r.log;
  EXPECT_TRUE(fs::exists(m_dir / "out" / "good.wav"));
  EXPECT_TRUE(fs::exists(m_dir / "out" / "song.wav"));
  // The absurd length was bounded, not rendered: the clip stays well under a minute of audio.
  ASSERT_TRUE(fs::exists(m_dir / "out" / "banjo.wav"));
  // 44100 samples of 2 bytes for 60 seconds make 5,292,000 bytes as the upper limit.
  EXPECT_LT(fs::file_size(m_dir / "out" / "banjo.wav"), static_cast<std::uintmax_t>(44100 * 2 * 60));
}
