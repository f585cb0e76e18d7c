// The section editor driven as a level maker drives it: a new section made from the palette by a
// script through the game's real input path, saved, passed by the section tool's check and placed
// by a mission run; and the editor in a running game keeping unsaved work, showing the checker's
// faults on their items, and coming back from a play-test as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "editor/SectionEditorApp.h"
#include "editor/SectionFiles.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "level/SectionResource.h"
#include "player/Ninja.h"
#include "support/RunGame.h"
#include "support/TempDir.h"
#include "ui/GamePanel.h"

namespace fs = std::filesystem;

namespace {

const auto ReadText = testsupport::TempDir::ReadText;

/// Script lines, one event every other frame.
class Script {
 public:
  void Click(const std::string& control) { Line("click " + control); }
  void Tap(float x, float y) {
    Line(fmt("touch down 0 {} {}", x, y));
    Line(fmt("touch up 0 {} {}", x, y));
  }
  void Key(const std::string& key) {
    Line("key down " + key);
    Line("key up " + key);
  }
  void Type(const std::string& control, const std::string& number) {
    Click(control);
    for (char c : number) Key(c == '.' ? "." : c == '-' ? "-" : std::string(1, c));
    Key("Return");
  }
  /// A template from the palette, put down in the empty sky and moved where it belongs.
  void Place(const std::string& prefab, const std::string& x, const std::string& y) {
    Click("palette/" + prefab);
    Tap(0.45f, 0.12f);
    Type("item/x", x);
    Type("item/y", y);
    Key("Escape");  // leaves the field
    Key("Escape");  // puts the brush away
  }
  void Line(const std::string& event) {
    m_frame += 2;
    m_text += "at " + std::to_string(m_frame) + " " + event + "\n";
  }
  int frame() const { return m_frame; }
  const std::string& text() const { return m_text; }

 private:
  static std::string fmt(const char* f, float a, float b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s", f);
    std::string s = buf;
    s.replace(s.find("{}"), 2, std::to_string(a));
    s.replace(s.find("{}"), 2, std::to_string(b));
    return s;
  }
  int m_frame = 4;
  std::string m_text;
};

TEST(EditorScenario, ANewSectionMadeFromThePalettePassesTheCheckAndAMissionRunPlacesIt) {
  testsupport::TempDir dir;
  const fs::path sections = dir.path() / "sections";
  Script s;
  s.Place("Ground", "0", "0");
  s.Place("Ground", "4", "0");
  s.Place("Ground", "8", "0");
  s.Place("Ground", "12", "0");
  s.Place("SpawnGround", "0.5", "0");
  s.Place("ContinueSpawn", "1", "1");
  s.Place("GoldPickup", "6", "0.5");
  s.Click("flag/easy");
  s.Click("tool/save");
  s.Line("screenshot " + (dir.path() / "made.png").string());
  const fs::path script = dir.Write("make.txt", s.text());
  const auto run =
      testsupport::RunGame(dir.path(), {"--edit", "MadeByScript", "--sections-dir", sections.string(), "--script",
                                        script.string(), "--frames", std::to_string(s.frame() + 4)});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(run.report.contains("editor")) << run.output;
  const auto& editor = run.report["editor"];
  EXPECT_EQ(editor["items"], 7);
  EXPECT_FALSE(editor["dirty"].get<bool>()) << "saved";
  EXPECT_TRUE(editor["faults"].empty()) << editor["faults"].dump();
  EXPECT_FALSE(fs::exists(sections / "MadeByScript.json.recovery")) << "a save drops the recovery copy";

  // The source as written, item by item where the script put it.
  const nlohmann::json source = nlohmann::json::parse(ReadText(sections / "MadeByScript.json"));
  ASSERT_EQ(source["items"].size(), 7u);
  const std::vector<std::tuple<std::string, double, double>> want = {
      {"Ground", 0, 0},        {"Ground", 4, 0},        {"Ground", 8, 0},      {"Ground", 12, 0},
      {"SpawnGround", 0.5, 0}, {"ContinueSpawn", 1, 1}, {"GoldPickup", 6, 0.5}};
  for (size_t i = 0; i < want.size(); ++i) {
    const auto& [prefab, x, y] = want[i];
    EXPECT_EQ(source["items"][i]["prefab"], prefab) << i;
    EXPECT_DOUBLE_EQ(source["items"][i]["x"].get<double>(), x) << i;
    EXPECT_DOUBLE_EQ(source["items"][i]["y"].get<double>(), y) << i;
  }
  EXPECT_EQ(source["levelSection"]["easy"], true);

  // The section tool exports the source and its check passes it.
  const fs::path tool = fs::path(TOBIKAGE_BINARY_DIR) / "tools/sections/tobikage-sections";
  const fs::path out = dir.path() / "exported";
  const std::string exportCmd = testsupport::Quote(tool.string()) + " export " + testsupport::Quote(sections.string()) +
                                " " + testsupport::Quote(out.string()) + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(exportCmd.c_str()), 0);
  const std::string checkCmd = testsupport::Quote(tool.string()) + " check " + testsupport::Quote(out.string()) +
                               " > " + testsupport::Quote((dir.path() / "check.txt").string()) + " 2>&1";
  EXPECT_EQ(std::system(checkCmd.c_str()), 0) << ReadText(dir.path() / "check.txt");
  EXPECT_NE(ReadText(dir.path() / "check.txt").find("MadeByScript: width 16, 7 items"), std::string::npos)
      << ReadText(dir.path() / "check.txt");
  // What the editor wrote for the game is what the tool makes of the source.
  EXPECT_EQ(ReadText(out / "MadeByScript.bson"), ReadText(sections / "LevelData/MadeByScript.bson"));

  // A mission run places it after the start section, as it places any section.
  AppOptions o;
  o.headless = true;
  o.dataDir = (dir.path() / "run").string();
  o.mission = 0;
  o.frames = 400;
  Game game(o);
  ASSERT_TRUE(game.Init());
  const std::string bytes = ReadText(sections / "LevelData/MadeByScript.bson");
  SectionResource resource{"MadeByScript", std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
  bool placed = false;
  while (!game.finished() && !placed) {
    game.Step();
    if (LevelManager::instance && !LevelManager::PlacedSections().empty()) {
      const float before = LevelManager::NextGroundX();
      LevelManager::AddNewSection(&resource);
      EXPECT_FLOAT_EQ(LevelManager::NextGroundX() - before, 16.0f);
      EXPECT_EQ(LevelManager::PlacedSections().back(), "MadeByScript");
      placed = true;
    }
  }
  EXPECT_TRUE(placed);
}

class EditorInGame : public ::testing::Test {
 protected:
  void SetUp() override { Start(""); }
  /// A game in the editor on the section "Draft" of a folder of its own, with `script` as its
  /// input (the real input path: keys reach the editor as they would from the window).
  void Start(const std::string& script) {
    m_game.reset();
    fs::create_directories(m_dir.path() / "sections");
    AppOptions o;
    o.headless = true;
    o.dataDir = (m_dir.path() / "data").string();
    o.editSection = "Draft";
    o.sectionsDir = (m_dir.path() / "sections").string();
    o.frames = 100000;
    if (!script.empty()) o.scriptFile = m_dir.Write("script.txt", script).string();
    m_game = std::make_unique<Game>(o);
    ASSERT_TRUE(m_game->Init());
    for (int i = 0; i < 3 && !m_game->editor(); ++i) m_game->Step();
    ASSERT_NE(m_game->editor(), nullptr);
  }
  SectionEditorApp& editor() { return *m_game->editor(); }
  fs::path Source() const { return m_dir.path() / "sections/Draft.json"; }
  fs::path Recovery() const { return m_dir.path() / "sections/Draft.json.recovery"; }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) m_game->Step();
  }
  /// A flat, sound 16-unit section.
  void Lay() {
    for (int x : {0, 4, 8, 12}) editor().edits().Place("Ground", x, 0);
    editor().edits().Place("SpawnGround", 0.5, 0);
    editor().edits().Place("ContinueSpawn", 1, 1);
    Steps(1);
  }
  testsupport::TempDir m_dir;
  std::unique_ptr<Game> m_game;
};

TEST_F(EditorInGame, UnsavedWorkIsKeptAsARecoveryCopyAndQuittingAsksFirst) {
  Start("at 30 click ask/cancel\n");
  Lay();
  EXPECT_TRUE(editor().history().dirty());
  EXPECT_FALSE(fs::exists(Source())) << "nothing is saved unasked";
  ASSERT_TRUE(fs::exists(Recovery()));
  EXPECT_NE(ReadText(Recovery()).find("ContinueSpawn"), std::string::npos);

  // The window's close asks instead of leaving; the question stands alone.
  while (m_game->frame() < 20) m_game->Step();
  EXPECT_FALSE(editor().RequestQuit());
  EXPECT_FALSE(editor().finished());
  EXPECT_TRUE(editor().ScreenCentreOf("ask/save"));
  EXPECT_TRUE(editor().ScreenCentreOf("ask/discard"));
  EXPECT_FALSE(editor().ScreenCentreOf("tool/save"));
  // "Keep editing", clicked through the game's input.
  while (m_game->frame() < 33) m_game->Step();
  EXPECT_FALSE(editor().finished());
  EXPECT_TRUE(editor().ScreenCentreOf("tool/save")) << "back to editing";

  // A second editor on the same section (after a crash) gets the work back as an edit.
  {
    SectionEditorApp again(m_game->world(), "Draft", {m_dir.path() / "sections", m_dir.path() / "sections/LevelData"});
    std::string error;
    ASSERT_TRUE(again.Open(error)) << error;
    EXPECT_EQ(again.edits().model().items.size(), 6u);
    EXPECT_TRUE(again.history().dirty());
    EXPECT_TRUE(again.edits().Undo()) << "the recovered state is one undo away from the file's";
    EXPECT_TRUE(again.edits().model().items.empty());
  }

  ASSERT_TRUE(editor().Save());
  EXPECT_FALSE(fs::exists(Recovery()));
  EXPECT_TRUE(fs::exists(m_dir.path() / "sections/LevelData/Draft.bson"));
  EXPECT_TRUE(editor().RequestQuit()) << "nothing unsaved: it may go";
}

TEST_F(EditorInGame, TheCheckerMarksTheItemAtFaultAndClearsWhenMended) {
  auto shows = [&](std::string_view text) {
    const auto texts = editor().PanelTexts();
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(text) != t.npos; });
  };
  Lay();
  Steps(1);
  // A section in no pool is not called ready: the panel says which checks wait for a claim.
  EXPECT_TRUE(shows("Checker: no faults"));
  EXPECT_TRUE(shows("In no pool yet"));
  LevelSection flags;
  flags.easy = true;
  editor().edits().SetFlags(flags);
  Steps(1);
  EXPECT_TRUE(editor().faults().empty());
  EXPECT_FALSE(shows("In no pool yet"));
  const int spike = editor().edits().Place("Spike", 3, 0);
  Steps(1);
  ASSERT_FALSE(editor().faults().empty());
  EXPECT_EQ(editor().faults()[0].uid, spike);
  EXPECT_NE(editor().faults()[0].message.find("continue point"), std::string::npos) << editor().faults()[0].message;
  editor().edits().Place("ContinueSpawn", 4.5, 1);
  Steps(1);
  EXPECT_TRUE(editor().faults().empty());
  // A scroll has no place in a regular easy pool; in an espionage one it does.
  const int scroll = editor().edits().Place("Scroll", 9, 0.6);
  Steps(1);
  ASSERT_EQ(editor().faults().size(), 1u);
  Steps(1);
  EXPECT_TRUE(shows("Checker: 1 fault")) << "one fault, not \"1 faults\"";
  EXPECT_FALSE(shows("1 faults"));
  EXPECT_EQ(editor().faults()[0].uid, scroll);
  flags.Espionage = true;
  editor().edits().SetFlags(flags);
  Steps(1);
  EXPECT_TRUE(editor().faults().empty());
  // Undo brings the fault back: the verdict follows the history.
  editor().edits().Undo();
  Steps(1);
  EXPECT_EQ(editor().faults().size(), 1u);
}

TEST_F(EditorInGame, APlayTestRunsTheSectionAndEscReturnsToTheSameView) {
  Start("at 10 key down F5\nat 11 key up F5\nat 140 key down Escape\nat 141 key up Escape\n");
  Lay();
  Steps(2);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  const float viewSize = cam->orthographicSize();
  const size_t history = editor().history().size();
  while (m_game->frame() < 130) m_game->Step();
  // A real run, with the edited section right after the start section.
  ASSERT_GE(LevelManager::PlacedSections().size(), 2u);
  EXPECT_EQ(LevelManager::PlacedSections()[0], "StartSection");
  EXPECT_EQ(LevelManager::PlacedSections()[1], "Draft");
  EXPECT_LT(cam->orthographicSize(), viewSize) << "the game's own view";
  EXPECT_GT(engine::Time::timeScale, 0.0f);
  // The HUD says what the play-test asks, not the run's unreachable goal ("Scrolls 0 / 3000").
  ASSERT_NE(GameManager::instance->gamePanel, nullptr);
  EXPECT_EQ(GameManager::instance->gamePanel->goalLine(), "Cross the section");
  // The ninja is in the picture, as in a run: it takes its start height and the camera its
  // distance ahead from the game's view, not the editor's zoomed-out one.
  const engine::Vec2 ninja = cam->WorldToScreenPoint(Ninja::NinjaPosition());
  EXPECT_GT(ninja.x, 0.0f);
  EXPECT_LT(ninja.x, static_cast<float>(engine::Screen::width()) * 0.5f) << "behind the camera's look-ahead";
  EXPECT_GT(ninja.y, 0.0f);
  EXPECT_LT(ninja.y, static_cast<float>(engine::Screen::height()));
  while (m_game->frame() < 143) m_game->Step();
  EXPECT_FLOAT_EQ(cam->orthographicSize(), viewSize);
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  EXPECT_NE(GameManager::instance->gamePanel->goalLine(), "Cross the section") << "a later run has its own goal";
  EXPECT_EQ(editor().history().size(), history);
  EXPECT_TRUE(editor().edits().Undo()) << "the history is kept";
}

// Shortcuts as a fast hand or xdotool types them: Ctrl let go in the frame the letter went down
// (the letter's press came first) is still Ctrl+letter.
TEST_F(EditorInGame, CtrlShortcutsCountWhenCtrlIsLetGoInTheFrameOfTheLetter) {
  auto chord = [](int frame, const std::string& mods, const std::string& key) {
    std::string s;
    std::vector<std::string> held;
    for (size_t at = 0; at < mods.size();) {
      const size_t end = std::min(mods.find(',', at), mods.size());
      held.push_back(mods.substr(at, end - at));
      at = end + 1;
    }
    for (const auto& m : held) s += "at " + std::to_string(frame) + " key down " + m + "\n";
    const std::string next = "at " + std::to_string(frame + 1);
    s += next + " key down " + key + "\n" + next + " key up " + key + "\n";
    for (const auto& m : held) s += next + " key up " + m + "\n";
    return s;
  };
  Start(chord(20, "Left Ctrl", "Z") + chord(30, "Left Ctrl", "Z") + chord(40, "Right Ctrl,Left Shift", "Z") +
        chord(50, "Left Ctrl", "Y") + chord(60, "Left Ctrl", "S"));
  editor().edits().Place("Ground", 0, 0);
  editor().edits().Place("Ground", 4, 0);
  Steps(1);
  auto items = [&] { return editor().edits().model().items.size(); };
  while (m_game->frame() < 25) m_game->Step();
  EXPECT_EQ(items(), 1u) << "Ctrl+Z";
  while (m_game->frame() < 35) m_game->Step();
  EXPECT_EQ(items(), 0u) << "Ctrl+Z again";
  while (m_game->frame() < 45) m_game->Step();
  EXPECT_EQ(items(), 1u) << "Ctrl+Shift+Z";
  while (m_game->frame() < 55) m_game->Step();
  EXPECT_EQ(items(), 2u) << "Ctrl+Y";
  while (m_game->frame() < 65) m_game->Step();
  EXPECT_TRUE(fs::exists(Source())) << "Ctrl+S";
  EXPECT_FALSE(editor().history().dirty());
}

TEST_F(EditorInGame, TheBotTestCrossesASoundSectionAndFindsWhereAPitKills) {
  Lay();
  editor().RunBotTest(3);
  ASSERT_EQ(editor().botRuns().size(), 3u);
  for (const auto& r : editor().botRuns()) EXPECT_TRUE(r.madeIt) << "seed " << r.seed << " at x " << r.x;
  // A pit no jump clears: every run ends in it.
  const std::vector<int> all = [&] {
    std::vector<int> uids;
    for (const EditorItem& i : editor().edits().model().items)
      if (i.prefab == "Ground" && i.x >= 4) uids.push_back(i.uid);
    return uids;
  }();
  editor().edits().Delete(all);
  editor().edits().SetWidth(16);
  editor().edits().Place("Ground", 12, 0);
  Steps(1);
  editor().RunBotTest(3);
  ASSERT_EQ(editor().botRuns().size(), 3u);
  for (const auto& r : editor().botRuns()) {
    EXPECT_FALSE(r.madeIt) << "seed " << r.seed;
    EXPECT_GT(r.x, 3.0f) << "seed " << r.seed;
    EXPECT_LT(r.x, 13.0f) << "seed " << r.seed;
  }
}

}  // namespace
