/*
 * Checks UI widgets in two ways: by the rectangles they work out and by the pixels they draw.
 * UIScene gives a 200 x 100 screen with one canvas, on which tests build small trees with AddRect
 * and compare screen rectangles. UIDrawScene adds an offscreen renderer and a centred box; its
 * tests put a component on the box, call Draw for one frame and a capture, and then probe pixels.
 * Both the rectangles and the probed pixels count y upwards from the bottom of the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/RenderTestAtlas.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
using namespace engine;
using rendertest::PixelAt;

// Filled by position in the tables below, so the order of the fields matters. The size is added to
// the span between the anchors: it is the full size when they coincide, and a negative value is an
// inset when they are apart.
struct RectSpec {
  Vec2 anchorMin, anchorMax, pivot, size, pos;
};

// The world's object owns the returned component, so the pointer is of no use after the object is
// destroyed.
RectTransform* AddRect(World& world, const std::string& name, Transform* parent, const RectSpec& r) {
  GameObject* go = world.CreateGameObject(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchorMin(r.anchorMin);
  rt->SetAnchorMax(r.anchorMax);
  rt->SetPivot(r.pivot);
  rt->SetSizeDelta(r.size);
  rt->SetAnchoredPosition(r.pos);
  return rt;
}

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.w, want.w, 1e-3f);
  EXPECT_NEAR(got.h, want.h, 1e-3f);
}

// A 200 x 100 screen with one canvas.
struct UIScene : ::testing::Test {
  // Declared before the world, so it is built first and destroyed last.
  rendertest::TempAssets assets;
  World world;
  Canvas* canvas = nullptr;
  void SetUp() override {
    // The screen size is set before the canvas is made, since the canvas takes its extent from it.
    Screen::SetSize(200, 100);
    canvas = world.CreateGameObject("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override { world.Clear(); }
  Transform* root() { return &canvas->transform(); }
};

TEST_F(UIScene, RectanglesFollowAnchorsPivotSizeAndScaleFactor) {
  struct Case {
    const char* what;
    RectSpec rect;
    float scale;
    Rect want;
  };
  // The rectangle is worked out in canvas units and then multiplied by the scale factor. At scale
  // 2 the screen is 100 x 50 units; a centred 40 x 20 box starts at (30, 15), which gives 60, 30,
  // 80, 40 in pixels. In the top-right case the pivot sits at (200 - 10, 100 - 10) and is the
  // box's own upper-right corner, so the box starts at (170, 70).
  const Case cases[] = {
      {"centred point", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {40, 20}, {0, 0}}, 1, {80, 40, 40, 20}},
      {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {30, 10}, {5, 5}}, 1, {5, 5, 30, 10}},
      {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {20, 20}, {-10, -10}}, 1, {170, 70, 20, 20}},
      {"stretched with insets", {{0, 0}, {1, 1}, {.5f, .5f}, {-20, -10}, {0, 0}}, 1, {10, 5, 180, 90}},
      {"stretched across", {{0, .5f}, {1, .5f}, {.5f, 0}, {0, 20}, {0, 10}}, 1, {0, 60, 200, 20}},
      {"centred, scale 2", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {40, 20}, {0, 0}}, 2, {60, 30, 80, 40}},
      {"corner, scale 2", {{0, 0}, {0, 0}, {0, 0}, {30, 10}, {5, 5}}, 2, {10, 10, 60, 20}},
      {"stretched, scale 2", {{0, 0}, {1, 1}, {.5f, .5f}, {-20, -10}, {0, 0}}, 2, {20, 10, 160, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The canvas is shared by the cases, so each one sets its factor, including the plain 1.
    canvas->SetScaleFactor(c.scale);
    RectTransform* rt = AddRect(world, c.what, root(), c.rect);
    ExpectRect(rt->screenRect(), c.want);
    world.Destroy(&rt->gameObject());
  }
}

TEST_F(UIScene, ChildrenArePlacedInTheirParentAndScaledWithIt) {
  RectTransform* parent = AddRect(world, "parent", root(), {{0, 0}, {0, 0}, {0, 0}, {30, 10}, {5, 5}});
  // The parent's upper-right corner is at (5 + 30, 5 + 10) = (35, 15), and the child's lower-left
  // pivot hangs from it.
  RectTransform* child = AddRect(world, "child", &parent->transform(), {{1, 1}, {1, 1}, {0, 0}, {10, 10}, {0, 0}});
  ExpectRect(child->screenRect(), {35, 15, 10, 10});

  RectTransform* box = AddRect(world, "box", root(), {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {40, 20}, {0, 0}});
  // Scaling works about the pivot, here the centre: 40 x 20 at (80, 40) becomes 20 x 10 at (90,
  // 45).
  box->transform().SetLocalScale({0.5f, 0.5f});
  // The parent's scale halves both the offset and the size: the centre is 5 pixels right of (100,
  // 50) and the size 10 x 5, which puts the corner at (100, 47.5).
  RectTransform* inner =
      AddRect(world, "inner", &box->transform(), {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {20, 10}, {10, 0}});
  ExpectRect(box->screenRect(), {90, 45, 20, 10});
  ExpectRect(inner->screenRect(), {100, 47.5f, 10, 5});
  EXPECT_EQ(box->size(), (Vec2{40, 20}));  // canvas units, local scale not applied
  EXPECT_EQ(inner->localPositionInParent(), (Vec2{10, 0}));

  // The transform's local position adds to the anchored position.
  inner->transform().SetLocalPosition({0, 10});
  ExpectRect(inner->screenRect(), {100, 52.5f, 10, 5});
  inner->transform().SetLocalPosition({0, 0});

  // A node without a rectangle shares its parent's.
  GameObject* plain = world.CreateGameObject("plain", &box->transform());
  // FrameOf takes any transform, so code can ask for a frame without first checking for a
  // RectTransform.
  ExpectRect(RectTransform::FrameOf(plain->transform()).rect, box->screenRect());
}

TEST_F(UIScene, OffsetsMoveTheCornersOnly) {
  // The off-centre pivot is deliberate: each offset must move its own corner and leave the other
  // in place, wherever the pivot is. The size delta follows as the upper offset minus the lower
  // one, -10 - 10 = -20.
  RectTransform* rt = AddRect(world, "r", root(), {{0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {0, 0}});
  rt->SetOffsetMin({10, 5});
  rt->SetOffsetMax({-10, -5});
  ExpectRect(rt->screenRect(), {10, 5, 180, 90});
  EXPECT_EQ(rt->offsetMin(), (Vec2{10, 5}));
  EXPECT_EQ(rt->offsetMax(), (Vec2{-10, -5}));
  EXPECT_EQ(rt->sizeDelta(), (Vec2{-20, -10}));
}

TEST_F(UIScene, LayoutGroupPlacesChildrenLeftToRight) {
  struct Case {
    const char* what;
    TextAnchor align;
    bool controlWidth, expandWidth;
    float wantX[3];
    float wantW[3];
    float wantY;
  };
  // The row is 200 wide with 10 of left padding, and the children with their two gaps take 20 + 30
  // + 40 + 10 = 100, which leaves 90 free. Centred, they start at 10 + 45 = 55. Shared widths are
  // (190 - 10) / 3 = 60. With spread slots each slot grows by 30 and the child keeps its width in
  // the middle of it, so the first starts at 10 + 15 = 25. Vertically, 40 - 5 - 10 leaves 25 for
  // the top alignment and 12.5 for the middle.
  const Case cases[] = {
      {"upper left", TextAnchor::UpperLeft, false, false, {10, 35, 70}, {20, 30, 40}, 25},
      {"middle centre", TextAnchor::MiddleCenter, false, false, {55, 80, 115}, {20, 30, 40}, 12.5f},
      {"lower right", TextAnchor::LowerRight, false, false, {100, 125, 160}, {20, 30, 40}, 0},
      {"shared widths", TextAnchor::UpperLeft, true, true, {10, 75, 140}, {60, 60, 60}, 25},
      {"spread slots", TextAnchor::UpperCenter, false, true, {25, 80, 145}, {20, 30, 40}, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* row = AddRect(world, "row", root(), {{0, 0}, {0, 0}, {0, 0}, {200, 40}, {0, 0}});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->padding.left = 10;
    group->padding.top = 5;
    group->spacing = 5;
    group->childAlignment = c.align;
    group->childControlWidth = c.controlWidth;
    group->childForceExpandWidth = c.expandWidth;
    RectTransform* kids[3];
    const float widths[3] = {20, 30, 40};
    for (int i = 0; i < 3; ++i)
      kids[i] = AddRect(world, "kid", &row->transform(), {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {widths[i], 10}, {0, 0}});
    // An inactive child must take up no room; at 500 wide it would visibly push the others away if
    // it were counted.
    AddRect(world, "hidden", &row->transform(), {{0, 0}, {0, 0}, {0, 0}, {500, 10}, {0, 0}})
        ->gameObject()
        .SetActive(false);
    // Applied by hand, so the rectangles can be read without running a frame.
    group->Apply();
    for (int i = 0; i < 3; ++i) {
      const Rect r = kids[i]->screenRect();
      EXPECT_NEAR(r.x, c.wantX[i], 1e-2f) << "child " << i;
      EXPECT_NEAR(r.w, c.wantW[i], 1e-2f) << "child " << i;
      EXPECT_NEAR(r.y, c.wantY, 1e-2f) << "child " << i;
      EXPECT_NEAR(r.h, 10, 1e-3f);
    }
    // Left padding, the children's widths and two gaps: 110. The sum holds for children that keep
    // their own widths, so the case where the group sets them is left out.
    if (!c.controlWidth) {
      EXPECT_FLOAT_EQ(group->preferredWidth(), 10 + 90 + 10);
    }
    world.Destroy(&row->gameObject());
    world.Frame(1.0f / 60.0f, false);
  }
}

TEST_F(UIScene, NativeSizeAndPreservedAspect) {
  // Begins stretched over the canvas to show that taking the native size also brings the anchors
  // together. The centre pivot then sits on the screen corner, so half of the image lies outside.
  RectTransform* rt = AddRect(world, "img", root(), {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
  auto* img = rt->gameObject().AddComponent<Image>();
  img->SetSprite("test/split");  // 20 x 10 pixels
  img->SetNativeSize();
  EXPECT_EQ(rt->sizeDelta(), (Vec2{20, 10}));
  ExpectRect(rt->screenRect(), {0 - 10, 0 - 5, 20, 10});  // anchors collapsed to the lower-left one

  rt->SetAnchorMin({.5f, .5f});
  rt->SetAnchorMax({.5f, .5f});
  rt->SetSizeDelta({100, 50});
  img->SetSprite("test/red");  // square
  // The box is now 100 x 50 at (50, 25). A square sprite fits its height, so it is drawn 50 x 50
  // and centred at x 75; the 2:1 override below fills the box exactly.
  img->SetPreserveAspect(true);
  ExpectRect(img->DrawRect(RectTransform::FrameOf(rt->transform())), {75, 25, 50, 50});
  img->SetOverrideSprite(Sprites::Get("test/split"));
  EXPECT_EQ(img->activeSprite(), Sprites::Get("test/split"));
  ExpectRect(img->DrawRect(RectTransform::FrameOf(rt->transform())), {50, 25, 100, 50});
}

TEST(Image, FillAmountIsClampedToZeroToOne) {
  // The image belongs to no object here, so the setter has to work without an owner.
  Image img;
  // NaN compares false with everything, so a clamp made of simple comparisons could let it
  // through; it has to come out as 0.
  const float cases[][2] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& c : cases) {
    img.SetFillAmount(c[0]);
    EXPECT_EQ(img.fillAmount(), c[1]) << c[0];
  }
}

// Drawing tests: a 100 x 50 picture in the middle of the 200 x 100 screen (x 50..150, y 25..75).
struct UIDrawScene : UIScene {
  // Declared in the derived fixture, so it is destroyed before the world it refers to.
  Renderer renderer{world};
  RectTransform* box = nullptr;
  void SetUp() override {
    // A failure here leaves SetUp before the canvas and box are made; the test body is then
    // skipped, so their null pointers are not used.
    ASSERT_TRUE(renderer.Open(RenderDevice::Backend::Offscreen, 200, 100));
    UIScene::SetUp();
    box = AddRect(world, "box", root(), {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}});
  }
  SurfacePtr Draw() {
    world.Frame(1.0f / 60.0f);
    return renderer.Capture();
  }
};

TEST_F(UIDrawScene, FilledImagesShowOnlyTheirFilledPart) {
  struct Case {
    const char* what;
    Image::FillMethod method;
    int origin;
    float amount;
    bool sprite;
    // Points expected to be white and points expected to show the black background.
    std::vector<std::pair<int, int>> lit, dark;
  };
  using M = Image::FillMethod;
  // The probes stay a few pixels off the edge of the fill. Half of the width ends at x 100, so 97
  // and 103 are tested; a quarter of the height is 12.5, which puts the edge at y 37.5 from the
  // bottom or 62.5 from the top. The radial fill starts at the top and runs clockwise: a quarter
  // lights the upper right, and three quarters leave just the upper left dark.
  const Case cases[] = {
      {"horizontal from the left", M::Horizontal, 0, 0.5f, true, {{55, 50}, {97, 50}}, {{103, 50}, {145, 50}}},
      {"horizontal from the right", M::Horizontal, 1, 0.5f, true, {{103, 50}, {145, 50}}, {{55, 50}, {97, 50}}},
      {"vertical from the bottom", M::Vertical, 0, 0.25f, true, {{100, 28}}, {{100, 40}, {100, 70}}},
      {"vertical from the top", M::Vertical, 1, 0.25f, false, {{100, 72}}, {{100, 60}, {100, 30}}},
      {"radial quarter from the top",
       M::Radial360,
       2,
       0.25f,
       true,
       {{130, 65}, {145, 72}},
       {{70, 65}, {130, 35}, {70, 35}}},
      {"radial three quarters", M::Radial360, 2, 0.75f, false, {{130, 65}, {130, 35}, {70, 35}}, {{70, 65}}},
      {"empty", M::Horizontal, 0, 0.0f, true, {}, {{55, 50}, {145, 50}}},
  };
  auto* img = box->gameObject().AddComponent<Image>();
  img->SetType(Image::Type::Filled);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Some cases use no sprite, because a plain rectangle must be cut by the same fill rules as a
    // textured one.
    img->SetSprite(c.sprite ? Sprites::Get("test/white") : nullptr);
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillAmount(c.amount);
    SurfacePtr s = Draw();
    for (auto [x, y] : c.lit) EXPECT_EQ(PixelAt(s.get(), x, y), rendertest::kWhite) << x << "," << y;
    for (auto [x, y] : c.dark) EXPECT_EQ(PixelAt(s.get(), x, y), rendertest::kBlack) << x << "," << y;
  }
}

TEST_F(UIDrawScene, RawImageRepeatsItsTextureThroughTheUVRectangle) {
  auto* raw = box->gameObject().AddComponent<RawImage>();
  raw->SetSprite(Sprites::Get("test/split"));  // yellow | magenta
  // The left half of the box shows u 0.5..1, the magenta half; the right half shows u 1..1.5,
  // which wraps round to the yellow one.
  raw->SetUVRect({0.5f, 0.0f, 1.0f, 1.0f});
  SurfacePtr s = Draw();
  EXPECT_EQ(PixelAt(s.get(), 60, 50), rendertest::kMagenta);
  EXPECT_EQ(PixelAt(s.get(), 140, 50), rendertest::kYellow);
  // Two repeats over 100 pixels give each colour 25 pixels: yellow from 50, magenta from 75,
  // yellow from 100, magenta from 125.
  raw->SetUVRect({3.0f, 7.5f, 2.0f, 1.0f});  // two repeats; offsets far from 0 work the same
  s = Draw();
  EXPECT_EQ(PixelAt(s.get(), 55, 50), rendertest::kYellow);
  EXPECT_EQ(PixelAt(s.get(), 80, 50), rendertest::kMagenta);
  EXPECT_EQ(PixelAt(s.get(), 105, 50), rendertest::kYellow);
  EXPECT_EQ(PixelAt(s.get(), 130, 50), rendertest::kMagenta);
}

TEST_F(UIDrawScene, RawImageLoadsWholeImagesByPathAndSkipsMissingOnes) {
  auto* raw = box->gameObject().AddComponent<RawImage>();
  raw->SetTexture("Atlases/test");  // the 40 x 20 atlas page: red, green, blue, clear on top
  // A quarter of the width and the upper half of the page is its first 10 x 10 tile, the red one.
  raw->SetUVRect({0, 0.5f, 0.25f, 0.5f});
  SurfacePtr s = Draw();
  EXPECT_EQ(PixelAt(s.get(), 100, 50), rendertest::kRed);
  Log::SetCapture(true);
  Log::ClearCaptured();
  // A path that cannot be loaded draws nothing, so the background shows. That differs from having
  // no texture at all, which draws a white rectangle further down.
  raw->SetTexture("Textures/none");
  s = Draw();
  EXPECT_EQ(PixelAt(s.get(), 100, 50), rendertest::kBlack);
  EXPECT_EQ(rendertest::CountLogLines("Textures/none"), 1);
  raw->SetSprite(nullptr);  // nothing asked for: a plain colour rectangle
  s = Draw();
  EXPECT_EQ(PixelAt(s.get(), 100, 50), rendertest::kWhite);
  Log::SetCapture(false);
}

TEST_F(UIDrawScene, TextDrawsGlyphsInItsRectangleAndRebuildsOnlyOnChange) {
  box->SetSizeDelta({180, 80});
  auto* text = box->gameObject().AddComponent<Text>();
  text->SetText("Hello");
  text->SetFontSize(24);
  text->SetAlignment(TextAnchor::MiddleCenter);
  SurfacePtr s = Draw();
  // The bounds start inside out, so the first lit pixel sets all four.
  int lit = 0, minX = 200, maxX = 0, minY = 100, maxY = 0;
  // The mask drops the top byte of the pixel and the threshold leaves out the faint edges of the
  // letters, so the bounds follow their solid parts.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if ((PixelAt(s.get(), x, y) & 0xFFFFFF) > 0x808080) {
        ++lit;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  EXPECT_GT(lit, 60);
  // The tolerance is wide because the ink of these letters need not be centred exactly within
  // their line.
  EXPECT_NEAR((minX + maxX) / 2.0, 100, 6);
  EXPECT_NEAR((minY + maxY) / 2.0, 50, 8);
  EXPECT_GE(minX, 10);
  EXPECT_LE(maxX, 190);

  // Three draws with one string count as a single rebuild, even with a colour change between them;
  // a new string brings the second.
  Draw();
  text->SetColor({1, 0, 0, 1});
  Draw();
  EXPECT_EQ(text->rebuildCount(), 1);
  text->SetText("World");
  Draw();
  EXPECT_EQ(text->rebuildCount(), 2);
}

TEST_F(UIDrawScene, LongTextWrapsWithinItsWidth) {
  box->SetSizeDelta({60, 80});  // x 70..130
  auto* text = box->gameObject().AddComponent<Text>();
  text->SetFontSize(12);
  text->SetAlignment(TextAnchor::UpperLeft);
  text->SetText("one two three four five six");
  SurfacePtr s = Draw();
  int minX = 200, maxX = -1, minY = 100, maxY = -1;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if ((PixelAt(s.get(), x, y) & 0xFFFFFF) > 0x808080) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  // Checked first because the starting values would satisfy some of the bounds below even on an
  // empty picture.
  ASSERT_GE(maxX, 0) << "nothing drawn";
  EXPECT_GE(minX, 70);
  EXPECT_LE(maxX, 130);
  EXPECT_LE(maxY, 90);  // starts at the top of its rectangle (y 10..90)
  // One line at size 12 cannot span 30 rows, so this proves that the text was wrapped.
  EXPECT_GT(maxY - minY, 30) << "several lines";
}

TEST_F(UIScene, ACanvasCanScaleWithTheScreenHeight) {
  // The height decides alone: 100 / 50 = 2. The width would ask for 200 / 400 = 0.5 and is
  // ignored.
  canvas->SetReferenceResolution({400, 50});
  canvas->SetScaleMode(Canvas::ScaleMode::ScaleWithScreenHeight);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  RectTransform* rt = AddRect(world, "r", root(), {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}});
  ExpectRect(rt->screenRect(), {0, 0, 20, 20});
  // Setting a factor by hand also leaves the scaling mode; otherwise the screen height would go on
  // giving 2.
  canvas->SetScaleFactor(1.5f);  // CameraOrthoSetter's way: a constant factor
  EXPECT_EQ(canvas->scaleMode(), Canvas::ScaleMode::ConstantPixelSize);
  ExpectRect(rt->screenRect(), {0, 0, 15, 15});
}

TEST_F(UIDrawScene, TextWithAMissingFontIsReportedOnceAndDrawsNothing) {
  Log::SetCapture(true);
  Log::ClearCaptured();
  // Fonts are reported once per process: a fresh name each run keeps repeated runs honest.
  static int run = 0;
  const std::string font = "NoSuchFontAnywhere" + std::to_string(++run);
  auto* text = box->gameObject().AddComponent<Text>();
  text->SetFont(font);
  text->SetText("x");
  Draw();
  // A second string makes the text look for its font again, which must not add another log line.
  text->SetText("y");
  SurfacePtr s = Draw();
  EXPECT_EQ(rendertest::CountLogLines("font '" + font + "'"), 1);
  EXPECT_EQ(PixelAt(s.get(), 100, 50), rendertest::kBlack);
  Log::SetCapture(false);
}

}  // namespace

namespace {
// Labels that do not wrap (or whose rectangle is narrower than a glyph) stay on one line, and so
// does their outline: each of these once came out as a tall column of single letters.
TEST_F(UIDrawScene, UnwrappedAndTooNarrowLabelsStayOnOneLineWithTheirOutline) {
  auto* text = box->gameObject().AddComponent<Text>();
  text->SetFontSize(14);
  text->SetAlignment(TextAnchor::MiddleCenter);
  // The outline is black on a black background, so the scan below measures the white letters
  // alone.
  text->SetOutline({0, 0, 0, 1}, 2);
  text->SetText("Steal 3 scrolls");
  struct Case {
    const char* name;
    Vec2 size;
    bool wrap;
  };
  // With zero width and wrapping on, every letter is wider than the rectangle; breaking wherever
  // the text does not fit would put each one on its own line.
  for (const Case& c : {Case{"unwrapped with outline", {180, 40}, false}, Case{"zero width", {0, 40}, true}}) {
    box->SetSizeDelta(c.size);
    text->SetWrap(c.wrap);
    SurfacePtr s = Draw();
    int minY = 100, maxY = -1;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x)
        if ((PixelAt(s.get(), x, y) & 0xFFFFFF) > 0x808080) {
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
        }
    // With no lit pixel the height would come out negative and pass the check below.
    ASSERT_GE(maxY, 0) << c.name << ": nothing drawn";
    // One line at size 14 stays under 24 rows, while a second line would go past it.
    EXPECT_LT(maxY - minY, 24) << c.name << ": more than one line tall";
  }
}
}  // namespace
