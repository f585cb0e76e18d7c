// Best fit of a text to its rectangle, and the overflow flag a layout check reads.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/RenderTestAtlas.h"
#include "engine/assets/Fields.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
using namespace engine;

// One text in a box in the middle of a 400 x 200 screen.
struct TextFit : ::testing::Test {
  // Members are built in this order and destroyed in reverse: the asset folder exists before the
  // world and the renderer, and outlasts both.
  rendertest::TempAssets assets;
  World world;
  Renderer renderer{world};
  Canvas* canvas = nullptr;
  RectTransform* box = nullptr;
  Text* text = nullptr;
  void SetUp() override {
    // A failed assertion in SetUp keeps the test body from running, so no test meets the null
    // canvas, box or text.
    ASSERT_TRUE(renderer.Open(RenderDevice::Backend::Offscreen, 400, 200));
    Screen::SetSize(400, 200);
    canvas = world.CreateGameObject("Canvas")->AddComponent<Canvas>();
    GameObject* go = world.CreateGameObject("box", &canvas->transform());
    box = go->AddComponent<RectTransform>();
    text = go->AddComponent<Text>();
    text->SetFont("DejaVuSans-Bold");
    text->SetAlignment(TextAnchor::MiddleCenter);
  }
  // Clears the objects while the renderer is still open; left to the destructors, the renderer
  // would go before the world.
  void TearDown() override { world.Clear(); }
  // The drawn size, drawn rectangle and overflow flag are read after a frame has run, so each
  // change to the text or box is followed by Draw.
  void Draw() { world.Frame(1.0f / 60.0f); }
  /// Width of one line at a pixel size, as the font measures it.
  int LineWidth(const std::string& s, int px) {
    int w = 0, h = 0;
    TTF_SizeUTF8(Fonts::Get("DejaVuSans-Bold", px), s.c_str(), &w, &h);
    return w;
  }
};

TEST_F(TextFit, BestFitShrinksToTheLargestSizeThatFitsAndNoFurther) {
  struct Case {
    const char* what;
    std::string text;
    Vec2 size;
    bool wrap;
  };
  const Case cases[] = {
      {"one long line", "UNTERWANDERUNG", {120, 40}, false},
      // Wrapped, the word would be broken in the middle: it shrinks to stay whole.
      {"a long word in a wrapped box", "UNTERWANDERUNG", {120, 60}, true},
      {"lines taller than the box", "Faufile-toi sur 4000 metres sans te faire voir.", {150, 50}, true},
  };
  // All cases share one Text, so size, wrapping and string are set anew each time and nothing is
  // left over from the case before.
  auto drawCase = [&](const Case& c) {
    box->SetSizeDelta(c.size);
    text->SetWrap(c.wrap);
    text->SetText(c.text);
    Draw();
  };
  text->SetBestFit(true);
  text->SetFontSize(30);
  text->SetMinFontSize(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawCase(c);
    // Strictly below 30 proves that the text did shrink; reaching the floor of 6 is allowed as
    // long as it fits.
    EXPECT_LT(text->drawnPixelSize(), 30);
    EXPECT_GE(text->drawnPixelSize(), 6);
    EXPECT_FALSE(text->overflows());
    const Rect b = box->screenRect(), d = text->drawnRect();
    EXPECT_GT(d.w, 0.0f);
    // One pixel of tolerance on each side allows for rounding between the layout and the drawn
    // rectangle.
    EXPECT_TRUE(d.x >= b.x - 1 && d.x + d.w <= b.x + b.w + 1 && d.y >= b.y - 1 && d.y + d.h <= b.y + b.h + 1)
        << "drawn at " << d.x << "," << d.y << " " << d.w << "x" << d.h;
    // For a single line the width is the limit: at one pixel size more it must measure over 120.
    // Wrapped text can be held back by its height or by a long word, which LineWidth does not
    // tell.
    if (!c.wrap) {
      EXPECT_GT(LineWidth(c.text, text->drawnPixelSize() + 1), c.size.x) << "one size larger fits too";
    }
  }

  // The same texts without best fit run past their boxes.
  text->SetBestFit(false);
  // With the size fixed at 30, each box must overflow. This also shows that the cases above fitted
  // because of the shrinking and not because their boxes were roomy.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawCase(c);
    EXPECT_EQ(text->drawnPixelSize(), 30);
    EXPECT_TRUE(text->overflows());
  }
}

TEST_F(TextFit, AFittingTextKeepsItsSizeAndFollowsTheCanvasScale) {
  text->SetBestFit(true);
  text->SetFontSize(20);
  text->SetMinFontSize(8);
  text->SetText("Crush 5 bridges.");
  box->SetSizeDelta({380, 60});
  Draw();
  EXPECT_EQ(text->drawnPixelSize(), 20);
  EXPECT_FALSE(text->overflows());

  // Half the pixels per canvas unit: the box and both sizes halve, the floor too.
  canvas->SetScaleFactor(0.5f);
  text->SetText("A text far too long for its box at any size at all");
  box->SetSizeDelta({60, 20});
  text->SetWrap(false);
  Draw();
  // At scale 0.5 the size 20 becomes 10 pixels, the floor 8 becomes 4 and the box 60 x 20 becomes
  // 30 x 10. Some fifty characters cannot fit in 30 pixels, so the search ends at the floor.
  EXPECT_EQ(text->drawnPixelSize(), 4);
  EXPECT_TRUE(text->overflows()) << "at the floor and still too wide";
}

TEST_F(TextFit, TheOverflowFlagFollowsTheRectangleAndSkipsLabelsNotLaidOut) {
  text->SetFontSize(16);
  text->SetWrap(false);
  text->SetText("Next mission in");
  struct Case {
    Vec2 size;
    bool overflows;
  };
  // In turn: roomy, too narrow, too low for 16-pixel text, and no width at all. The last counts as
  // not laid out and must give false right after a true, so the flag may not stick from an earlier
  // frame.
  for (const Case& c : {Case{{300, 30}, false}, Case{{60, 30}, true}, Case{{300, 10}, true}, Case{{0, 30}, false}}) {
    box->SetSizeDelta(c.size);
    Draw();
    EXPECT_EQ(text->overflows(), c.overflows) << c.size.x << " x " << c.size.y;
  }
  text->SetText("");
  Draw();
  EXPECT_FALSE(text->overflows());
  EXPECT_EQ(text->drawnRect().w, 0.0f) << "nothing drawn";
}

TEST(TextFitFields, BestFitAndItsFloorAreReadAndABadFloorIsRefused) {
  rendertest::TempAssets assets;
  World world;
  Text* text = world.CreateGameObject("t")->AddComponent<Text>();
  text->Deserialize(Fields(nlohmann::json{{"bestFit", true}, {"minFontSize", 12}}, "Templates/T.json"));
  EXPECT_TRUE(text->bestFit());
  EXPECT_EQ(text->minFontSize(), 12);
  // Capture starts after the valid read, so the one line counted below belongs to the refused
  // value.
  Log::SetCapture(true);
  Log::ClearCaptured();
  text->Deserialize(Fields(nlohmann::json{{"minFontSize", 0}}, "Templates/T.json"));
  // The refused 0 leaves the earlier 12 in place; it is neither stored nor replaced by a default.
  EXPECT_EQ(text->minFontSize(), 12);
  EXPECT_EQ(rendertest::CountLogLines("minFontSize"), 1);
  Log::SetCapture(false);
  world.Clear();
}

}  // namespace
