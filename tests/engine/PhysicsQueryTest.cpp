/*
 * Checks a Physics2D world from outside, through its overlap and ray queries and its table of
 * which layers collide. The query tests share one row of boxes whose edges are known numbers, so
 * expected counts and hit points can be worked out by hand, and one test compares the answers with
 * Box2D's own overlap test. The layer tests load tables from parsed JSON or from resource files,
 * then read back both the table and the captured log. Log and resource roots are shared by the
 * whole process, so a test that changes them puts them back before its checks.
 */
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestScene.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "support/TempDir.h"

namespace {
using namespace physicstest;

// The boxes are 0.5 wide, so box i covers x from i - 0.25 to i + 0.25, with a gap of 0.5 to the
// next. They get no Rigidbody2D, so nothing moves them off these positions during the step. Many
// expected values below depend on this layout.
class PhysicsQuery : public PhysicsScene {
 protected:
  PhysicsQuery() {
    // A row of five small boxes at x = 0..4: layers 1, 1, 2, 2 and a trigger on layer 1.
    for (int i = 0; i < 5; ++i)
      Box("b" + std::to_string(i), {static_cast<float>(i), 0}, {0.5f, 0.5f}, std::nullopt, i == 4,
          i < 2 || i == 4 ? 1 : 2);
    Step(1);
  }
};

// The circle spans x from -0.1 to 4.1 and so reaches into all five boxes, the end ones included.
// The returned count is what was written, not what matched: a span of three gives 3 and an empty
// span gives 0.
TEST_F(PhysicsQuery, OverlapCircleFillsTheCallersBufferUpToItsSize) {
  Collider2D* buffer[8] = {};
  EXPECT_EQ(physics.OverlapCircle({2, 0}, 2.1f, buffer), 5);
  // The first call left five pointers here. Without wiping them, buffer[3] would still hold one
  // and the check for writes past the span would fail.
  std::fill(std::begin(buffer), std::end(buffer), nullptr);
  EXPECT_EQ(physics.OverlapCircle({2, 0}, 2.1f, std::span(buffer, 3)), 3);
  EXPECT_EQ(buffer[3], nullptr) << "nothing written past the span";
  EXPECT_EQ(physics.OverlapCircle({2, 0}, 2.1f, std::span<Collider2D*>()), 0);

  EXPECT_EQ(physics.OverlapCircle({2, 0}, 2.1f, buffer, LayerMask::Bit(2)), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(buffer[i]->gameObject().layer(), 2);
  // Layer 1 holds b0, b1 and the trigger b4. The last argument decides whether triggers count;
  // overlaps include them by default, as the count of 5 above shows.
  EXPECT_EQ(physics.OverlapCircle({2, 0}, 2.1f, buffer, LayerMask::Bit(1), false), 2) << "trigger left out";
  EXPECT_EQ(physics.OverlapCircle({2, 0}, 2.1f, buffer, LayerMask::Of({1, 2}), true), 5);

  // Exact shapes, not boxes around them: b0's corner (0.25, 0.25) is 0.29 from this centre.
  EXPECT_EQ(physics.OverlapCircle({0.4f, 0.5f}, 0.27f, buffer), 0);
  // From (0.4, 0.5) to the corner is sqrt(0.15² + 0.25²) = 0.292, so 0.3 reaches it. The radius of
  // 0.27 already reaches past the box's top side at y = 0.25, so a bounding-box test alone would
  // have reported a hit.
  EXPECT_EQ(physics.OverlapCircle({0.4f, 0.5f}, 0.3f, buffer), 1);

  world.Find("b1")->SetActive(false);
  EXPECT_EQ(physics.OverlapCircle({1, 0}, 0.1f, buffer), 0) << "inactive objects are not found";
}

TEST_F(PhysicsQuery, OverlapBoxAndOverlapPoint) {
  Collider2D* buffer[8];
  // The size is the full width and height: 1.2 around 1.5 spans 0.9 to 2.1, which reaches b1 (up
  // to 1.25) and b2 (from 1.75). The angle is in degrees.
  EXPECT_EQ(physics.OverlapBox({1.5f, 0}, {1.2f, 0.1f}, 0, buffer), 2);   // b1 and b2
  EXPECT_EQ(physics.OverlapBox({1.5f, 0}, {0.1f, 1.2f}, 0, buffer), 0);   // the gap between them
  EXPECT_EQ(physics.OverlapBox({1.5f, 0}, {0.1f, 1.2f}, 90, buffer), 2);  // turned to lie along the row
  EXPECT_EQ(physics.OverlapBox({1.5f, 0}, {0, 1}, 0, buffer), 0) << "an empty box finds nothing";

  Collider2D* hit = physics.OverlapPoint({3.2f, 0.2f});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject().name(), "b3");
  // The point lies in b3, which is on layer 2, so a mask of layer 1 hides it. The next point lies
  // in b4, which is left out for being a trigger.
  EXPECT_EQ(physics.OverlapPoint({3.2f, 0.2f}, LayerMask::Bit(1)), nullptr);
  EXPECT_EQ(physics.OverlapPoint({4, 0}, ~0u, false), nullptr);
}

// Queries tell most candidates apart by their bounding boxes before Box2D's exact test; near
// the edge of a shape (where its thin skin counts) the answer must still be the exact test's.
TEST_F(PhysicsQuery, OverlapsNearAnEdgeAnswerAsTheExactTest) {
  const b2Fixture* b0 = world.Find("b0")->GetComponent<Collider2D>()->fixture();
  ASSERT_NE(b0, nullptr);
  // b0 stands on a static body, so this reference stays right for the whole table.
  const b2Transform& xf0 = b0->GetBody()->GetTransform();
  int found = 0, apart = 0;
  for (float gap : {-0.001f, 0.0f, 0.005f, 0.0099f, 0.0101f, 0.015f, 0.0199f, 0.0201f, 0.03f}) {
    // A 0.1 box whose left side lies `gap` right of b0's right side (x = 0.25), and a circle
    // of radius 0.05 as far from it.
    const Vec2 centre{0.25f + gap + 0.05f, 0};
    Collider2D* buffer[4];
    b2PolygonShape box;
    // SetAsBox takes half sizes while OverlapBox takes full ones, so 0.05 here and 0.1 below
    // describe the same box.
    box.SetAsBox(0.05f, 0.05f);
    const b2Transform at({centre.x, centre.y}, b2Rot(0));
    const bool exactBox = b2TestOverlap(&box, 0, b0->GetShape(), 0, at, xf0);
    // The mask keeps the answer to b0 alone, since the next box on layer 1 starts at x = 0.75.
    // That makes a count of 1 mean "touches b0".
    EXPECT_EQ(physics.OverlapBox(centre, {0.1f, 0.1f}, 0, buffer, LayerMask::Bit(1)) == 1, exactBox) << gap;
    b2CircleShape circle;
    circle.m_radius = 0.05f;
    const bool exactCircle = b2TestOverlap(&circle, 0, b0->GetShape(), 0, at, xf0);
    EXPECT_EQ(physics.OverlapCircle(centre, 0.05f, buffer, LayerMask::Bit(1)) == 1, exactCircle) << gap;
    (exactBox ? found : apart) += 1;
  }
  // With Box2D's usual skin of 0.01 on each polygon, two boxes touch up to a gap of 0.02: seven
  // gaps of the table hit and two miss. A circle has no skin of its own, so its answer turns at
  // 0.01. These two checks stop the comparison from passing with one kind of answer only.
  EXPECT_GT(found, 2) << "the table reaches into the skin";
  EXPECT_GT(apart, 1) << "and beyond it";
}

TEST_F(PhysicsQuery, RaycastFindsTheClosestMatchingCollider) {
  RaycastHit2D hit = physics.Raycast({-2, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "b0");
  EXPECT_NEAR(hit.point.x, -0.25f, 0.02f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  // The ray starts at -2 and meets b0's left side at -0.25, which is 1.75 along. The fraction is
  // that distance over the maximum: 0.175.
  EXPECT_NEAR(hit.distance, 1.75f, 0.02f);
  EXPECT_NEAR(hit.fraction, hit.distance / 10.0f, 1e-5f);

  hit = physics.Raycast({-2, 0}, {3, 0}, 10, LayerMask::Bit(2));  // direction need not be unit
  ASSERT_TRUE(hit);
  // b0 and b1 are nearer, but the mask lets the ray pass through them.
  EXPECT_EQ(hit.collider->gameObject().name(), "b2");

  // Triggers are skipped unless asked for; past the last box there is nothing.
  hit = physics.Raycast({10, 0}, {-1, 0}, 10, LayerMask::Bit(1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "b1");
  // Rays leave triggers out by default, unlike overlaps. With true, b4 stops the ray before it
  // gets to b1.
  hit = physics.Raycast({10, 0}, {-1, 0}, 10, LayerMask::Bit(1), true);
  EXPECT_EQ(hit.collider->gameObject().name(), "b4");
  EXPECT_FALSE(physics.Raycast({10, 0}, {1, 0}, 10));
  // A length of 1 ends at x = -1, short of b0's side at -0.25.
  EXPECT_FALSE(physics.Raycast({-2, 0}, {1, 0}, 1.0f)) << "too short";
  EXPECT_FALSE(physics.Raycast({-2, 0}, {0, 0}, 10)) << "no direction";
}

class PhysicsLayerMatrix : public PhysicsScene {
 protected:
  // Called after EndCapture, so switching capture off must leave the captured lines in place.
  std::string CapturedText() const {
    std::string all;
    for (const auto& line : engine::Log::Captured()) all += line + "\n";
    return all;
  }
  void Capture() {
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    engine::Log::SetQuiet(true);
  }
  void EndCapture() {
    engine::Log::SetQuiet(false);
    engine::Log::SetCapture(false);
  }
};

TEST_F(PhysicsLayerMatrix, LoadsNamesAndIgnoredPairsAndReportsBadEntries) {
  // nlohmann::json walks object keys in sorted order, and Shuriken sorts before Twice, so Twice is
  // the second to ask for layer 9 and is refused. Renaming either could swap which one keeps the
  // number.
  auto data = nlohmann::json::parse(R"({
    "layers": { "Shuriken": 9, "NinjaBody": 13, "NinjaDamage": 14, "Twice": 9, "Far": 40 },
    "ignore": [ ["Shuriken", "NinjaBody"], [9, 14], ["NinjaBody", "Nobody"], [1], "x", [3, 3] ] })");
  Capture();
  // Bad entries are reported and skipped; the load as a whole still succeeds.
  EXPECT_TRUE(physics.LoadLayerMatrix(data, "Physics/LayerMatrix.json"));
  EndCapture();
  EXPECT_EQ(physics.NameToLayer("NinjaBody"), 13);
  EXPECT_EQ(physics.LayerToName(14), "NinjaDamage");
  EXPECT_EQ(physics.NameToLayer("Twice"), -1);
  EXPECT_EQ(physics.NameToLayer("Far"), -1);
  EXPECT_FALSE(physics.GetLayerCollision(9, 13));
  EXPECT_FALSE(physics.GetLayerCollision(13, 9));
  EXPECT_FALSE(physics.GetLayerCollision(14, 9));
  // A pair may name one layer twice, which stops objects of that layer from colliding with each
  // other. Layer 9, not paired with itself, still does.
  EXPECT_FALSE(physics.GetLayerCollision(3, 3));
  EXPECT_TRUE(physics.GetLayerCollision(13, 14));
  EXPECT_TRUE(physics.GetLayerCollision(9, 9));
  std::string text = CapturedText();
  for (const char* key : {"layers.Twice", "layers.Far", "ignore[2]", "ignore[3]", "ignore[4]"})
    EXPECT_NE(text.find(std::string("Physics/LayerMatrix.json: key '") + key + "'"), std::string::npos)
        << key << " not reported in:\n"
        << text;
  EXPECT_EQ(text.find("ignore[0]"), std::string::npos);
}

TEST_F(PhysicsLayerMatrix, LoadsFromAResourceAndKeepsTheMatrixWhenTheAssetIsBad) {
  testsupport::TempDir dir;
  dir.Write("Physics/Good.json", R"({ "ignore": [[9, 13]] })");
  dir.Write("Physics/Broken.json", R"({ "ignore": [[9, )");
  dir.Write("Physics/List.json", R"([1, 2])");
  auto roots = Resources::Roots();
  Resources::SetRoots({dir.path()});
  Capture();
  // The good table goes in first, so that the three failed loads after it have something they
  // could spoil.
  EXPECT_TRUE(physics.LoadLayerMatrix("Physics/Good"));
  EXPECT_FALSE(physics.LoadLayerMatrix("Physics/Broken"));
  EXPECT_FALSE(physics.LoadLayerMatrix("Physics/List"));
  EXPECT_FALSE(physics.LoadLayerMatrix("Physics/Missing"));
  EndCapture();
  Resources::SetRoots(roots);
  EXPECT_FALSE(physics.GetLayerCollision(9, 13)) << "bad assets leave the loaded matrix alone";
  EXPECT_TRUE(physics.GetLayerCollision(9, 14));
  std::string text = CapturedText();
  EXPECT_NE(text.find("Broken.json"), std::string::npos) << text;
  EXPECT_NE(text.find("List.json"), std::string::npos) << text;
  EXPECT_NE(text.find("Physics/Missing"), std::string::npos) << text;
}

TEST_F(PhysicsLayerMatrix, BadLayerNumbersInCodeAreRefused) {
  Capture();
  physics.SetLayerCollision(-1, 3, false);
  physics.SetLayerCollision(3, 32, false);
  EndCapture();
  // Layer 3 was the valid half of both refused calls; its full mask shows that neither changed it.
  EXPECT_EQ(physics.GetLayerCollisionMask(3), ~0u);
  EXPECT_FALSE(physics.GetLayerCollision(3, 40));
  EXPECT_EQ(physics.GetLayerCollisionMask(-2), 0u);
  EXPECT_NE(CapturedText().find("0..31"), std::string::npos);
}

}  // namespace
