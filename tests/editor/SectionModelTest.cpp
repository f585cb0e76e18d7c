// The editor's section model against the real section files: every shipped section survives an
// open and a save unchanged for the game, a saved section reopens as the same document, and any
// edit sequence undoes back to the document it started from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "BuildPaths.h"
#include "app/RegisterAll.h"
#include "editor/SectionEdits.h"
#include "editor/SectionFiles.h"
#include "level/SectionExporter.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const auto ReadText = testsupport::TempDir::ReadText;

// Each test gets a fixture of its own, and with it a fresh temporary folder, so sections saved by
// one test are not seen by another. Files() builds the same two sibling folders each time it is
// called: sources in one, exported documents in the other.
class SectionModelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterAllComponents(); }
  testsupport::TempDir m_dir;
  SectionFiles Files() const { return {m_dir.path() / "sections", m_dir.path() / "LevelData"}; }
};

TEST_F(SectionModelTest, EveryShippedSectionOpensSavesAndExportsToTheSameDocument) {
  const SectionFiles shipped = SectionFiles::Default();
  // Saves go to the temporary folder; the shipped sources are only read.
  const SectionFiles out = Files();
  int sections = 0;
  for (const auto& e : fs::directory_iterator(shipped.sourceDir)) {
    if (e.path().extension() != ".json") continue;
    const std::string name = e.path().stem().string();
    ++sections;
    std::string error;
    auto opened = shipped.Open(name, error);
    ASSERT_TRUE(opened) << name << ": " << error;
    EXPECT_TRUE(opened->existed) << name;
    ASSERT_TRUE(out.Save(opened->model, name, error)) << name << ": " << error;

    // What the build makes of the shipped source, byte for byte what the editor wrote.
    const nlohmann::json original = nlohmann::json::parse(ReadText(e.path()));
    // The two sides come by different routes: this one exports the raw JSON of the shipped file,
    // the other went through the editor's model and its Save. A value the model dropped or altered
    // on the way would show as a difference in the bytes.
    auto expected = SectionExporter::Export(original, name);
    ASSERT_TRUE(expected) << name;
    const std::string written = ReadText(out.DocumentPath(name));
    // Built from a pair of iterators, so zero bytes in the binary document are kept and compared
    // too.
    EXPECT_EQ(std::string(expected->begin(), expected->end()), written) << name;

    // Saved and opened again: the same document, and saving it again writes the same text.
    auto reopened = out.Open(name, error);
    ASSERT_TRUE(reopened) << name << ": " << error;
    EXPECT_TRUE(reopened->model.SameDocument(opened->model)) << name;
    EXPECT_EQ(reopened->model.ToText(), ReadText(out.SourcePath(name))) << name;
  }
  // Guards against a wrong source folder, where the loop would check little or nothing and still
  // pass.
  EXPECT_GT(sections, 40);
}

TEST_F(SectionModelTest, SavedSectionKeepsFlagsLinksFieldsAndUnknownKeys) {
  // The source mixes what a save could lose: an id that differs from its index, a link to that id,
  // items without an id, and keys the model has no meaning for, on the section ("note") and on an
  // item ("tag").
  const std::string source = R"({"width": 9.5, "note": "kept", "levelSection": {"easy": true, "Espionage": true},
    "items": [{"prefab": "WoodPlatform", "id": 40, "x": 1, "y": 2},
              {"prefab": "GoldPickup", "parent": 40, "x": 1.5, "y": 3.25, "sortingOrder": {"": 4}, "tag": [1, 2]},
              {"prefab": "Cannon", "x": 6, "y": 0, "fields": {"fuseTime": 0.75, "fireDelay": 2}}]})";
  m_dir.Write("sections/Mixed.json", source);
  std::string error;
  auto opened = Files().Open("Mixed", error);
  ASSERT_TRUE(opened) << error;
  const SectionModel& m = opened->model;
  EXPECT_TRUE(m.flags.easy && m.flags.Espionage && !m.flags.medium);
  ASSERT_EQ(m.items.size(), 3u);
  // A parent is named by id, not by position: 40 is the id of the item at index 0.
  EXPECT_EQ(m.items[1].parent, 40);
  EXPECT_EQ(m.items[1].id, 1);  // the index, when not given
  EXPECT_EQ(m.items[2].fields["fuseTime"], 0.75);
  ASSERT_TRUE(Files().Save(m, "Mixed", error)) << error;
  const nlohmann::ordered_json saved = nlohmann::ordered_json::parse(ReadText(Files().SourcePath("Mixed")));
  EXPECT_EQ(saved["note"], "kept");
  EXPECT_EQ(saved["items"][1]["tag"], nlohmann::ordered_json::parse("[1, 2]"));
  EXPECT_EQ(saved["levelSection"]["Espionage"], true);
  // The source never mentions "hard"; an unset flag is written out as false.
  EXPECT_EQ(saved["levelSection"]["hard"], false);
  // An id given in the source is written back, while the cannon, which had none, stays without
  // one. The id filled in on opening must not leak into the file.
  EXPECT_EQ(saved["items"][0]["id"], 40);
  EXPECT_FALSE(saved["items"][2].contains("id"));
}

TEST_F(SectionModelTest, FaultySourcesAndNamesAreRefusedNamingTheKey) {
  // Each pair is a faulty text and a piece its error must contain. For array entries that is the
  // full path with the index: the fractional id sits in the second item, so the error has to say
  // "items[1].id".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[1, 2]", "must be an object"},
      {R"({"items": []})", "width"},
      {R"({"width": 4, "items": {"a": 1}})", "items"},
      {R"({"width": 4, "items": [{"x": 1}]})", "items[0].prefab"},
      {R"({"width": 4, "items": [{"prefab": "Ground", "x": "left"}]})", "items[0].x"},
      {R"({"width": 4, "items": [{"prefab": "Ground"}, {"prefab": "Ground", "id": 1.5}]})", "items[1].id"},
      {R"({"width": 4, "levelSection": {"easy": 1}})", "levelSection.easy"},
      {R"({"width": 4, )", "not valid JSON"},
  };
  for (const auto& [text, key] : cases) {
    m_dir.Write("sections/Bad.json", text);
    std::string error;
    EXPECT_FALSE(Files().Open("Bad", error)) << text;
    EXPECT_NE(error.find(key), std::string::npos) << text << " -> " << error;
    EXPECT_EQ(ReadText(Files().SourcePath("Bad")), text) << "a faulty source is never rewritten";
  }
  // Names are refused by both Open and Save: empty, leading out of the folder or into another, or
  // holding a dot or a space.
  for (const char* name : {"", "../Easy", "a/b", "x.json", "sp ace"}) {
    std::string error;
    EXPECT_FALSE(Files().Open(name, error)) << name;
    EXPECT_FALSE(Files().Save(SectionModel{}, name, error)) << name;
  }
  // Where "../Easy" would have landed from the sections folder, had Save accepted it.
  EXPECT_FALSE(fs::exists(m_dir.path() / "Easy.json"));
}

TEST_F(SectionModelTest, AMissingSectionOpensNewAndIsDirtyUntilSaved) {
  std::string error;
  auto opened = Files().Open("Fresh", error);
  ASSERT_TRUE(opened) << error;
  EXPECT_FALSE(opened->existed);
  EXPECT_TRUE(opened->model.items.empty());
  EditHistory history(opened->model);
  // No edit has been made yet; it is the missing file alone that makes this history dirty.
  history.SetOpenedOnDisk(false);
  EXPECT_TRUE(history.dirty());
  ASSERT_TRUE(Files().Save(history.current(), "Fresh", error)) << error;
  // Save is handed only the model, so the history has to be told separately that its current state
  // is now on disk.
  history.MarkSaved();
  EXPECT_FALSE(history.dirty());
  SectionEdits edits(history);
  edits.Place("Ground", 0, 0);
  EXPECT_TRUE(history.dirty());
  // Dirty depends on where the history stands relative to the saved state, not on whether an edit
  // was ever made.
  edits.Undo();
  EXPECT_FALSE(history.dirty()) << "back at the saved state";
}

TEST_F(SectionModelTest, LinksRidersAndDeletes) {
  EditHistory history(SectionModel{});
  SectionEdits edits(history);
  // Place returns the item's uid, which the edits take as their handle. It is separate from the id
  // that parent links are stored with.
  const int lift = edits.Place("MovingWoodPlatform", 4, 0);
  const int coin = edits.Place("GoldPickup", 4, 1);
  const int spawn = edits.Place("ContinueSpawn", 4, 2);
  // The first argument rides on the second. This builds the chain spawn on coin on lift, so
  // linking the lift to the spawn would close a circle.
  EXPECT_TRUE(edits.Link(coin, lift));
  EXPECT_TRUE(edits.Link(spawn, coin));
  EXPECT_FALSE(edits.Link(lift, spawn)) << "a loop";
  EXPECT_FALSE(edits.Link(lift, lift));
  EXPECT_FALSE(edits.Link(lift, 999));

  // Riders move with the platform they ride on, directly or not.
  ASSERT_TRUE(edits.Move({lift}, 1.0, 0.5));
  EXPECT_DOUBLE_EQ(edits.model().FindUid(spawn)->x, 5.0);
  EXPECT_DOUBLE_EQ(edits.model().FindUid(spawn)->y, 2.5);

  // A duplicate keeps its inner links and gets ids of its own.
  const std::vector<int> copies = edits.Duplicate({lift, coin}, 0, 3);
  ASSERT_EQ(copies.size(), 2u);
  // These pointers are looked up after the duplication and used before the next edit, which may
  // move or replace the items they point to.
  const EditorItem* liftCopy = edits.model().FindUid(copies[0]);
  const EditorItem* coinCopy = edits.model().FindUid(copies[1]);
  EXPECT_NE(liftCopy->id, edits.model().FindUid(lift)->id);
  EXPECT_EQ(coinCopy->parent, liftCopy->id);

  // Deleting a parent leaves its riders in place, unattached.
  ASSERT_TRUE(edits.Delete({coin}));
  // -1 stands for no parent. Positions are the section's own, not relative to the parent, so the
  // spawn keeps x 5 when its link goes.
  EXPECT_EQ(edits.model().FindUid(spawn)->parent, -1);
  EXPECT_DOUBLE_EQ(edits.model().FindUid(spawn)->x, 5.0);
  EXPECT_FALSE(edits.Delete({coin})) << "already gone: no edit";
  EXPECT_FALSE(edits.SetWidth(0.0));
  EXPECT_FALSE(edits.Move({lift}, 0, 0));
}

/// Random edits of every kind; returns how many changed the section.
int RandomEdits(SectionEdits& edits, std::mt19937& rng, int count) {
  const std::vector<std::string> prefabs = {"Ground", "GoldPickup", "MovingWoodPlatform", "Cannon", "Spike"};
  auto pick = [&]() -> int {
    const auto& items = edits.model().items;
    // With nothing left to pick, 0 stands for no item; the Place case below likewise reads 0 as
    // nothing placed.
    if (items.empty()) return 0;
    return items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(rng)].uid;
  };
  // Whole tenths from -4.0 to 20.0.
  auto coord = [&] { return std::uniform_int_distribution<int>(-40, 200)(rng) / 10.0; };
  int changed = 0;
  for (int n = 0; n < count; ++n) {
    bool did = false;
    switch (std::uniform_int_distribution<int>(0, 7)(rng)) {
      case 0:
        did = edits.Place(prefabs[rng() % prefabs.size()], coord(), coord()) != 0;
        break;
      case 1:
        // Offsets run from -12.0 to 12.0. Both picks may be the same item, so a list naming an
        // item twice is exercised as well.
        did = edits.Move({pick(), pick()}, coord() - 8, coord() - 8);
        break;
      case 2:
        // One time in three the parent is 0 instead of an item. A pick may also ask for a link to
        // itself or a loop, which is refused and not counted.
        did = edits.Link(pick(), rng() % 3 ? pick() : 0);
        break;
      case 3:
        did = edits.SetField(pick(), rng() % 2 ? "fuseTime" : "endx", coord());
        break;
      case 4:
        did = edits.SetField(pick(), "fuseTime", nullptr);
        break;
      case 5:
        did = edits.Delete({pick()});
        break;
      case 6:
        did = !edits.Duplicate({pick(), pick()}, 1, 0).empty();
        break;
      case 7:
        // Widths run from 1.0 to 25.0, clear of the zero width that is refused.
        did = edits.SetWidth(coord() + 5);
        break;
    }
    // The count has to match the undo steps exactly, so an edit that was refused or changed
    // nothing adds none.
    changed += did ? 1 : 0;
  }
  return changed;
}

TEST_F(SectionModelTest, RandomEditSequencesUndoToTheStartAndRedoToTheEnd) {
  std::string error;
  auto start = SectionFiles::Default().Open("EasyLiftPlatform", error);
  ASSERT_TRUE(start) << error;
  // Fixed seeds let a failing one be rerun alone. The distributions may draw differently under
  // another standard library, so a seed names the same edits only within one.
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    EditHistory history(start->model);
    SectionEdits edits(history);
    const int changed = RandomEdits(edits, rng, 60);
    // Of 60 attempts more than 20 must take effect, or there would be too little history to test.
    ASSERT_GT(changed, 20) << "seed " << seed;
    // A copy, since the undos below change the model that edits refers to.
    const SectionModel edited = edits.model();
    int undone = 0;
    while (edits.Undo()) ++undone;
    // One undo step for each edit that reported a change, however many items it touched.
    EXPECT_EQ(undone, changed) << "seed " << seed;
    EXPECT_EQ(edits.model(), start->model) << "seed " << seed;
    EXPECT_EQ(edits.model().ToText(), start->model.ToText()) << "seed " << seed;
    EXPECT_FALSE(edits.Undo());
    while (edits.Redo()) {
    }
    EXPECT_EQ(edits.model(), edited) << "seed " << seed;
    EXPECT_FALSE(edits.Redo());

    // Undo half, edit: the redo branch is gone, and undo still reaches the start.
    for (int i = 0; i < changed / 2; ++i) edits.Undo();
    // With 45 changes, 22 are undone and 23 remain; this edit becomes the 24th step and replaces
    // the 22 that could have been redone.
    edits.Place("Ground", 1, 1);
    EXPECT_FALSE(edits.Redo());
    while (edits.Undo()) {
    }
    EXPECT_EQ(edits.model(), start->model) << "seed " << seed;
  }
}

}  // namespace
