// The game's own ground templates on the game's backdrops: each backdrop's material, end caps
// where a run stops (at a gap, at a step, at the end of what is placed so far), and pooled
// pieces that re-skin when they are placed again.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/RegisterAll.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SpriteRenderer.h"
#include "level/GroundLoadObject.h"
#include "level/GroundSkin.h"
#include "level/LevelItem.h"
#include "level/SectionExporter.h"
#include "level/SectionPlacement.h"
#include "presentation/BackgroundManager.h"
#include "support/TempDir.h"

namespace {

// Gives each test a fresh world with physics, a pool of ground pieces and a camera that carries
// the six backdrops. A test picks a backdrop, runs a frame, places pieces with Place and then
// reads them through Skin, SpriteOf and Shows. Log capture is shared by the whole process, so
// SetUp clears it and TearDown switches it off.
class GroundSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because the camera's JSON below names its component by type string, which has to
    // be registered to be found.
    RegisterAllComponents();
    engine::Log::SetCapture(true);
    engine::Log::SetQuiet(true);
    // Drops lines captured by earlier tests; some tests here count what is left in the log.
    engine::Log::ClearCaptured();
    pool = std::make_unique<engine::ObjectPool>(world);
    ASSERT_TRUE(pool->CreateBin("Ground", 4, 1));
    ASSERT_TRUE(pool->CreateBin("GroundWide", 1, 1));
    ASSERT_TRUE(pool->CreateBin("GroundStep", 1, 1));
    // The scene's camera carries the backdrops; only the background objects matter here.
    camera = engine::Templates::InstantiateJson(world, nlohmann::json::parse(R"({"name": "Camera",
        "components": [{"type": "BackgroundManager",
          "templeBackground": {"background": "Temple/Background"},
          "bambooBackground": {"background": "Bamboo/Background"},
          "fujiBackground": {"background": "Fuji/Background"},
          "villageBackground": {"background": "Village/Background"},
          "forestBackground": {"background": "Forest/Background"},
          "gardensBackground": {"background": "Gardens/Background"}}]})"),
                                                "test camera");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the camera's
    // BackgroundManager without checking it again.
    ASSERT_NE(camera, nullptr);
    // A frame is run before the manager's instance is read. The tests do the same after each
    // Set...Background call and before placing pieces; keep that order when adding one.
    world.Frame(0.0f, false);
    ASSERT_NE(BackgroundManager::instance, nullptr);
  }
  void TearDown() override {
    // The world is emptied while the pool still exists, and the pool is dropped afterwards.
    world.Clear();
    pool.reset();
    engine::Log::SetQuiet(false);
    engine::Log::SetCapture(false);
  }

  /// Places a section made of `items` (prefab, x, y) with its origin at (`originX`, -1).
  std::vector<LevelItem*> Place(const std::vector<nlohmann::json>& items, float originX = 0.0f, float width = 16.0f) {
    nlohmann::json source = {{"width", width}, {"items", nlohmann::json::array()}};
    for (const auto& i : items) source["items"].push_back(i);
    // The items are exported to section bytes and placed from those, not spawned directly, so the
    // tests go through the same export and placement code as a section does.
    auto bytes = SectionExporter::Export(source, "GroundSkinTest");
    EXPECT_TRUE(bytes.has_value()) << LogText();
    std::vector<LevelItem*> placed;
    // ASSERT can't be used in a function that returns a value, so a failed export is recorded by
    // EXPECT and gives an empty list. The callers' size checks then stop the test before they
    // index it.
    if (!bytes) return placed;
    // Item positions are relative to the origin: a piece at x = 0 in a section placed at originX =
    // 8 starts at 8. Tests rely on the placed list keeping the order of the items.
    EXPECT_TRUE(SectionPlacement::Place(*bytes, "GroundSkinTest", {originX, -1.0f}, placed).ok);
    // Runs after the whole section is placed, when the complete list is known.
    SectionPlacement::Link(placed);
    return placed;
  }
  static std::string LogText() {
    std::string all;
    for (const auto& line : engine::Log::Captured()) all += line + "\n";
    return all;
  }
  // Returns plain JSON, so a test can add further section keys to a piece before placing it, as
  // the sorting order test does.
  static nlohmann::json Piece(const char* prefab, float x, float y) { return {{"prefab", prefab}, {"x", x}, {"y", y}}; }

  // Dereferences without a check, so it is meant for items whose template carries a GroundSkin.
  static GroundSkin& Skin(LevelItem* item) { return *item->GetComponent<GroundSkin>(); }
  // The child must exist and have a SpriteRenderer. A renderer without a sprite gives an empty
  // string, which fails a comparison instead of crashing.
  static std::string SpriteOf(LevelItem* item, const char* child) {
    auto* r = item->transform().Find(child)->gameObject().GetComponent<engine::SpriteRenderer>();
    return r->sprite() ? r->sprite()->name : "";
  }
  // Looks at the renderer's enabled flag and not at its sprite, because an end cap can have a
  // sprite assigned while it is hidden.
  static bool Shows(LevelItem* item, const char* child) {
    return item->transform().Find(child)->gameObject().GetComponent<engine::SpriteRenderer>()->enabled();
  }

  // Declared first on purpose: members are destroyed in reverse order, so the world outlives the
  // physics and the pool that refer to it.
  engine::World world;
  engine::Physics2D physics{world};
  std::unique_ptr<engine::ObjectPool> pool;
  engine::GameObject* camera = nullptr;
};

TEST_F(GroundSkinTest, EachBackdropDressesTheGroundInItsMaterial) {
  struct Case {
    void (*show)();
    const char* material;
  };
  // Three backdrops share grass, but only the step from Bamboo to Fuji keeps the material of the
  // one before. At each other step the reused pieces must change their sprites to pass.
  const Case cases[] = {
      {&BackgroundManager::SetTempleBackground, "wood"},  {&BackgroundManager::SetBambooBackground, "grass"},
      {&BackgroundManager::SetFujiBackground, "grass"},   {&BackgroundManager::SetGardenBackground, "stone"},
      {&BackgroundManager::SetVillageBackground, "roof"}, {&BackgroundManager::SetForestBackground, "grass"},
  };
  for (const Case& c : cases) {
    c.show();
    world.Frame(0.0f, false);
    auto items = Place({Piece("Ground", 0, 0), Piece("GroundWide", 4, 0), Piece("GroundStep", 5, 0.5f)});
    ASSERT_EQ(items.size(), 3u);
    const std::string m = c.material;
    EXPECT_EQ(SpriteOf(items[2], "Tile"), "tiles/" + m + "_step");
    EXPECT_EQ(Skin(items[0]).material(), m);
    // The name is built from the material and the piece's width in units, so Ground ends in 4 and
    // GroundWide in 8.
    EXPECT_EQ(SpriteOf(items[0], "Tile"), "tiles/" + m + "_block_4");
    EXPECT_EQ(SpriteOf(items[1], "Tile"), "tiles/" + m + "_block_8");
    EXPECT_EQ(SpriteOf(items[0], "EdgeLeft"), "tiles/" + m + "_edge_left");
    EXPECT_EQ(SpriteOf(items[1], "EdgeRight"), "tiles/" + m + "_edge_right");
    // Back to the pool for the next backdrop: the same pieces come out again.
    for (LevelItem* i : items) pool->Despawn(&i->gameObject());
  }
  // Counts each line captured since SetUp, on whatever subject, so an unrelated message would fail
  // this test too.
  EXPECT_EQ(engine::Log::Captured().size(), 0u) << "every backdrop has a material with every sprite";
}

TEST_F(GroundSkinTest, RunsAreCappedWhereTheyStopAndOpenWhereTheyGoOn) {
  BackgroundManager::SetVillageBackground();
  world.Frame(0.0f, false);
  // [0..4][4..8] one run, a gap, [9.5..13.5] with a step [10..14] half a unit higher on it, and
  // a lower floor [14..18] 0.2 down that starts against the step's side (a wall, not a drop).
  auto items = Place({Piece("Ground", 0, 0), Piece("Ground", 4, 0), Piece("Ground", 9.5f, 0), Piece("Ground", 10, 0.5f),
                      Piece("Ground", 14, -0.2f)});
  ASSERT_EQ(items.size(), 5u);
  struct Expect {
    bool left, right;
  };
  // Piece 0 starts a run and meets piece 1 at x = 4. Piece 1 ends at 8, before the gap. Piece 2
  // starts at 9.5 and its right end at 13.5 lies under the step. The step stands clear on both
  // sides: 0.5 above piece 2 at x = 10 and 0.7 above piece 4 at x = 14. Piece 4 begins against the
  // step's side and ends open at 18.
  const Expect expect[] = {{true, false}, {false, true}, {true, false}, {true, true}, {false, true}};
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i));
    EXPECT_EQ(Skin(items[i]).leftCapped(), expect[i].left);
    EXPECT_EQ(Skin(items[i]).rightCapped(), expect[i].right);
    // The skin's state and the renderers are checked separately, so a cap that is computed but not
    // shown, or the reverse, is caught.
    EXPECT_EQ(Shows(items[i], "EdgeLeft"), expect[i].left);
    EXPECT_EQ(Shows(items[i], "EdgeRight"), expect[i].right);
  }
  // Piece 2 [9.5..13.5] ends under the step: its right end is hidden, not a drop.
  EXPECT_FALSE(Skin(items[2]).rightCapped());
}

TEST_F(GroundSkinTest, AHigherPieceDrawsInFrontOfTheGroundItStandsOnAndOrdersDoNotPileUp) {
  auto order = [](LevelItem* item, const char* child) {
    return item->transform().Find(child)->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder();
  };
  nlohmann::json floor = Piece("Ground", 8, -0.2f);
  // A section key that overrides the order of one named child, here to push the floor's Tile
  // behind its neighbours.
  floor["sortingOrder"] = {{"Tile", -1}};
  // The raised piece comes first, so the pool and the placement both have it behind the rest.
  auto items = Place({Piece("Ground", 1, 0.5f), Piece("Ground", 0, 0), Piece("Ground", 4, 0), floor});
  ASSERT_EQ(items.size(), 4u);
  EXPECT_GT(order(items[0], "Tile"), order(items[1], "Tile"));
  EXPECT_GT(order(items[0], "EdgeLeft"), order(items[0], "Tile")) << "a cap draws over its own piece";
  EXPECT_LT(order(items[1], "EdgeRight"), order(items[0], "Tile")) << "a lower piece's caps stay behind higher ground";
  EXPECT_LT(order(items[3], "Tile"), order(items[2], "Tile")) << "a trench floor stays behind the ground";
  for (LevelItem* i : items) EXPECT_LT(order(i, "EdgeRight"), 0) << "level objects draw in front of the ground";
  // The order of a piece at height 0, kept as the reference for the second placement.
  const int base = order(items[1], "Tile");

  // Placed again without section keys: the same heights give the same orders, and the piece the
  // section had lowered is back to its template's.
  for (LevelItem* i : items) pool->Despawn(&i->gameObject());
  auto again = Place({Piece("Ground", 0, 0), Piece("Ground", 4, 0), Piece("Ground", 8, 0), Piece("Ground", 12, 0)});
  ASSERT_EQ(again.size(), 4u);
  // All four now lie at height 0, so raised, lowered and plain pieces must agree. If a new order
  // were added to the piece's last one and not worked out from the template's, the reused pieces
  // would differ here.
  for (LevelItem* i : again) EXPECT_EQ(order(i, "Tile"), base);
}

TEST_F(GroundSkinTest, TheNextSectionClosesTheOpenEndOfTheLastOne) {
  // Covers x = 0 to 8 as a section of its own. The next one starts at 8, so the two touch without
  // a gap.
  auto first = Place({Piece("Ground", 0, 0), Piece("Ground", 4, 0)}, 0.0f, 8.0f);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_TRUE(Skin(first[1]).rightCapped()) << "nothing placed beyond it yet";
  auto next = Place({Piece("Ground", 0, 0)}, 8.0f, 4.0f);
  ASSERT_EQ(next.size(), 1u);
  // first[1] is not in the list of the second call, so placing a section also has to update pieces
  // that were already standing.
  EXPECT_FALSE(Skin(first[1]).rightCapped());
  EXPECT_FALSE(Shows(first[1], "EdgeRight"));
  EXPECT_FALSE(Skin(next[0]).leftCapped());
  EXPECT_TRUE(Skin(next[0]).rightCapped());
}

TEST_F(GroundSkinTest, APooledPieceIsReskinnedAndRecappedWhereItIsPlacedAgain) {
  BackgroundManager::SetVillageBackground();
  world.Frame(0.0f, false);
  auto run = Place({Piece("Ground", 0, 0), Piece("Ground", 4, 0)});
  ASSERT_EQ(run.size(), 2u);
  // The object's address is kept so that a later placement can be shown to return this very piece.
  engine::GameObject* reused = &run[1]->gameObject();
  pool->Despawn(reused);  // as the ground collector does: straight back, no OnDespawn

  // A piece in the pool is no ground: a run starting where it stood is capped.
  auto wide = Place({Piece("GroundWide", 0, 0)}, 8.0f, 8.0f);
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_TRUE(Skin(wide[0]).leftCapped());

  // Changed while the piece lies in the pool, so it comes back still wearing the village's roof
  // unless placing it dresses it again.
  BackgroundManager::SetGardenBackground();
  world.Frame(0.0f, false);
  // At x = 30 it is far from the other pieces, which end at 16, so both ends must be capped.
  auto island = Place({Piece("Ground", 0, 0)}, 30.0f, 4.0f);
  ASSERT_EQ(island.size(), 1u);
  ASSERT_EQ(&island[0]->gameObject(), reused) << "the pool hands out the piece it took back";
  EXPECT_EQ(SpriteOf(island[0], "Tile"), "tiles/stone_block_4");
  EXPECT_EQ(SpriteOf(island[0], "EdgeLeft"), "tiles/stone_edge_left");
  EXPECT_TRUE(Skin(island[0]).leftCapped());
  EXPECT_TRUE(Skin(island[0]).rightCapped());
  EXPECT_TRUE(Shows(island[0], "EdgeLeft"));
  EXPECT_TRUE(Shows(island[0], "EdgeRight"));
}

TEST_F(GroundSkinTest, ABackdropWithoutAMaterialIsReportedOnceAndShowsTheDefault) {
  engine::GameObject* background = BackgroundManager::instance->background();
  ASSERT_NE(background, nullptr);
  // The material is found by the background object's name, so renaming the object is enough to
  // make a backdrop that the table does not list.
  background->SetName("MoonBackground");
  auto a = Place({Piece("Ground", 0, 0)});
  // The second placement is what tests "once": it meets the same unknown backdrop and must add no
  // second line.
  auto b = Place({Piece("Ground", 0, 0)}, 8.0f);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(Skin(a[0]).material(), "grass");
  EXPECT_EQ(SpriteOf(a[0], "Tile"), "tiles/grass_block_4");
  // A report counts only when a line holds both the backdrop's name and the table's, so other
  // messages do not disturb the count.
  int reports = 0;
  for (const auto& line : engine::Log::Captured())
    if (line.find("MoonBackground") != std::string::npos && line.find("GroundMaterials") != std::string::npos)
      ++reports;
  EXPECT_EQ(reports, 1);
}

TEST_F(GroundSkinTest, AMaterialWithoutSpritesShowsTheTemplatesSpritesEvenOnAReusedPiece) {
  BackgroundManager::SetVillageBackground();
  world.Frame(0.0f, false);
  auto roofed = Place({Piece("Ground", 0, 0)});
  ASSERT_EQ(roofed.size(), 1u);
  // Makes sure the piece really wore the roof first; without that the check for grass at the end
  // would prove nothing about reuse.
  ASSERT_EQ(SpriteOf(roofed[0], "Tile"), "tiles/roof_block_4");
  pool->Despawn(&roofed[0]->gameObject());

  testsupport::TempDir dir;
  // Points the village at a material that has no sprites, while the backdrop itself is still
  // listed in the table.
  dir.Write("Level/GroundMaterials.json", R"({"default": "grass", "backdrops": {"VillageBackground": "lava"}})");
  // Held as a copy, since SetRoots below replaces the list and this one is needed to put it back.
  const auto roots = engine::Resources::Roots();
  std::vector<std::filesystem::path> withTable{dir.path()};
  // The temporary directory goes in front so its table is taken before the real one, and the real
  // roots stay behind it for the templates and sprites.
  withTable.insert(withTable.end(), roots.begin(), roots.end());
  engine::Resources::SetRoots(withTable);
  // Without this, a table cached by the first placement could still be used.
  engine::Resources::ClearCache();
  auto items = Place({Piece("Ground", 0, 0)});
  // Restored before the assertions, because a failed ASSERT would return early and leave the
  // changed roots to the tests that follow. The cache is cleared again for the same reason, so the
  // temporary table does not linger.
  engine::Resources::SetRoots(roots);
  engine::Resources::ClearCache();
  ASSERT_EQ(items.size(), 1u);
  ASSERT_EQ(&items[0]->gameObject(), &roofed[0]->gameObject());
  EXPECT_EQ(SpriteOf(items[0], "Tile"), "tiles/grass_block_4") << "not the roof it wore before";
  EXPECT_EQ(SpriteOf(items[0], "EdgeLeft"), "tiles/grass_edge_left");
  EXPECT_TRUE(Shows(items[0], "EdgeLeft"));
}

// The one test here that spawns ground without a section: no Place and no Link, so LoadObject
// alone must lead to the dressing and the caps.
TEST_F(GroundSkinTest, GroundLoadObjectDressesWhatItSpawns) {
  BackgroundManager::SetVillageBackground();
  world.Frame(0.0f, false);
  engine::GameObject* loader = world.CreateGameObject("Loader");
  // With nothing else placed in this test, the piece has no neighbour and its left end must be
  // capped.
  loader->transform().SetPosition({50, -1});
  auto* load = loader->AddComponent<GroundLoadObject>();
  load->loadObject = "Ground";
  engine::GameObject* go = load->LoadObject();
  ASSERT_NE(go, nullptr);
  auto* skin = go->GetComponent<GroundSkin>();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->material(), "roof");
  EXPECT_TRUE(skin->leftCapped());
}

}  // namespace
