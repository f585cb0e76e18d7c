// The contrast report on a small drawn scene: letters against what touches them, an outline as
// the letters' own edge, the large-text allowance, and texts under a later drawing left out.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/DrawnCanvasTest.h"
#include "ui/TextContrastReport.h"

namespace {
using engine::Color;
using engine::Vec2;

constexpr Color kCream{0.945f, 0.894f, 0.765f, 1.0f};  // the parchment
constexpr Color kPaleCream{1.0f, 0.957f, 0.863f, 1.0f};
constexpr Color kInk{0.227f, 0.141f, 0.094f, 1.0f};
constexpr Color kGrey{0.55f, 0.55f, 0.55f, 1.0f};  // about 3.4:1 on white

struct TextContrastReportTest : DrawnCanvasTest<480, 320> {
  /// A plain block of colour centred at `pos`, drawn after what was made before it.
  void Block(Color c, Vec2 pos, Vec2 size) {
    engine::GameObject* go = world.CreateGameObject("Block", canvas);
    Place(go, pos, size);
    go->AddComponent<engine::Image>()->SetColor(c);
  }
  engine::Text* Label(const std::string& name, Color ink, Vec2 pos, int size = 16, bool bold = false) {
    engine::GameObject* go = world.CreateGameObject(name, canvas);
    Place(go, pos, {220, 40});
    auto* t = go->AddComponent<engine::Text>();
    t->SetFontSize(size);
    t->SetWrap(false);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    if (bold) t->SetFont("DejaVuSans-Bold");
    t->SetColor(ink);
    t->SetText("Mission complete");
    return t;
  }
  nlohmann::json Report() {
    world.Frame(1.0f / 60.0f);
    engine::SurfacePtr frame = renderer.Capture();
    return TextContrastReport::Of(world, frame.get());
  }
  static std::vector<std::string> LowPaths(const nlohmann::json& r) {
    std::vector<std::string> out;
    for (const auto& e : r["low"]) out.push_back(e["path"]);
    return out;
  }
};

TEST(TextContrastRatio, FollowsTheLuminanceFormula) {
  const double white = TextContrastReport::Luminance(255, 255, 255), black = TextContrastReport::Luminance(0, 0, 0);
  EXPECT_NEAR(TextContrastReport::Ratio(white, black), 21.0, 1e-9);
  EXPECT_NEAR(TextContrastReport::Ratio(black, white), 21.0, 1e-9);
  EXPECT_NEAR(TextContrastReport::Ratio(white, white), 1.0, 1e-9);
  // Mid grey #777777 on white is just above 4.47:1.
  EXPECT_NEAR(TextContrastReport::Ratio(TextContrastReport::Luminance(0x77, 0x77, 0x77), white), 4.48, 0.01);
  EXPECT_EQ(TextContrastReport::Needed(16, false), 4.5);
  EXPECT_EQ(TextContrastReport::Needed(19, true), 3.0);
  EXPECT_EQ(TextContrastReport::Needed(19, false), 4.5);
  EXPECT_EQ(TextContrastReport::Needed(24, false), 3.0);
}

TEST_F(TextContrastReportTest, FlagsFaintLettersAndTakesAnOutlineAsTheirEdge) {
  Block(kCream, {240, 160}, {480, 320});
  Label("Ink", kInk, {120, 280});
  Label("CreamOnCream", kPaleCream, {360, 280});
  Label("Edged", kPaleCream, {120, 200})->SetOutline(kInk, 2.0f);
  // A fill no lighter than the ground but a dark edge around it: the edge carries the letters.
  Label("RedInDarkEdge", {0.85f, 0.23f, 0.16f, 1.0f}, {360, 200})->SetOutline(kInk, 2.0f);
  Block(Color::White(), {240, 60}, {480, 120});
  Label("GreySmall", kGrey, {120, 80}, 14);
  Label("GreyLarge", kGrey, {360, 80}, 26, true);
  const nlohmann::json r = Report();
  EXPECT_EQ(r["checked"], 6) << r.dump();
  EXPECT_EQ(r["covered"], 0);
  EXPECT_EQ(LowPaths(r), (std::vector<std::string>{"Canvas/CreamOnCream", "Canvas/GreySmall"})) << r.dump();
  for (const auto& e : r["low"]) {
    if (e["path"] == "Canvas/CreamOnCream") {
      EXPECT_LT(e["ratio"].get<double>(), 1.2) << e.dump();
    }
    if (e["path"] == "Canvas/GreySmall") {
      EXPECT_EQ(e["needed"], 4.5);
      EXPECT_GT(e["ratio"].get<double>(), 3.0) << "grey on white passes as a large text, not as a small one";
    }
  }
}

TEST_F(TextContrastReportTest, LeavesOutTextsUnderALaterDrawing) {
  Block(kCream, {240, 160}, {480, 320});
  Label("Dimmed", kPaleCream, {120, 160});
  Label("HalfHidden", kPaleCream, {360, 160});
  Block({0, 0, 0, 0.6f}, {120, 160}, {240, 80});  // a pop-up's dimming over the first
  Block(kInk, {300, 160}, {120, 80});             // an opaque card over half of the second
  Label("OnTop", kPaleCream, {120, 40})->SetOutline(kInk, 2.0f);
  const nlohmann::json r = Report();
  EXPECT_EQ(r["covered"], 2) << r.dump();
  EXPECT_EQ(r["checked"], 1);
  EXPECT_TRUE(r["low"].empty()) << r.dump();
}

}  // namespace
