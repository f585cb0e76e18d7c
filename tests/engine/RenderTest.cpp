/*
 * Builds small scenes, runs a frame and reads single pixels back to check how sprites are sorted,
 * mirrored, tinted, turned and interpolated. Further tests cover the camera's point conversions
 * and shake, the reports for missing or bad sprite data, and rendering with no back end or in a
 * real window. Expected pixels follow from the camera: its orthographic size is half the visible
 * height in world units, and rows read by PixelAt count upwards from the bottom. Time, Log, Screen
 * size and the shake switch are shared by the process, so tests set or restore what they depend
 * on.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/RenderTestAtlas.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"

namespace {
using namespace engine;
using rendertest::PixelAt;

constexpr float kFrame = 1.0f / 60.0f;

// A 200 x 100 offscreen frame through a camera at the origin showing 1 world unit of height:
// world (x, y) lands on screen pixel (100 + 100x, 50 + 100y).
struct RenderScene : ::testing::Test {
  // Members are destroyed in reverse order: the renderer goes before the world it refers to, and
  // the asset folder goes last. Keep this order when adding members.
  rendertest::TempAssets assets;
  World world;
  Renderer renderer{world};
  Camera* camera = nullptr;

  void SetUp() override {
    ASSERT_TRUE(renderer.Open(RenderDevice::Backend::Offscreen, 200, 100));
    camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
    // Half of the visible height: 100 pixels over 2 x 0.5 units gives 100 pixels per unit. With
    // the black background below, a black pixel in a test means that no sprite covers it.
    camera->SetOrthographicSize(0.5f);
    camera->SetBackgroundColor(Color::Black());
  }
  // Runs before the members are destroyed, so the objects are released while the renderer and the
  // assets still exist.
  void TearDown() override { world.Clear(); }

  // Makes a new object per call, named after its sprite, so two calls with "blue" give two objects
  // of that name. The order of calls matters, because creation order settles ties between equal
  // sorting orders.
  SpriteRenderer* AddSprite(const std::string& sprite, Vec2 pos, int order = 0) {
    GameObject* go = world.CreateGameObject(sprite);
    go->transform().SetPosition(pos);
    auto* r = go->AddComponent<SpriteRenderer>();
    // The joined string is a temporary that lives until this statement ends, so the view must not
    // be used after that.
    r->SetSprite(std::string_view("test/" + sprite));
    r->SetSortingOrder(order);
    return r;
  }

  // The scene must be complete before this call: it runs one frame and then reads the picture
  // back.
  SurfacePtr Draw() {
    world.Frame(kFrame);
    return renderer.Capture();
  }
};

// The sprites are 10 pixels wide and centred. Red covers x 95 to 105 and the first blue 100 to
// 110, so pixel 102 lies in both and shows the higher order winning. Green covers 45 to 55 and the
// second blue 50 to 60, so pixel 53 shows the tie going to the later one.
TEST_F(RenderScene, SortingOrderThenCreationOrderDecideWhatIsOnTop) {
  AddSprite("red", {0.0f, 0.0f}, 5);  // created first but sorted above
  AddSprite("blue", {0.05f, 0.0f}, 0);
  AddSprite("green", {-0.5f, 0.0f}, 0);  // equal orders: the later one is on top
  AddSprite("blue", {-0.45f, 0.0f}, 0);
  world.Frame(kFrame);

  const std::string png = (assets.dir() / "sorted.png").string();
  ASSERT_TRUE(renderer.SavePNG(png));
  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr);
  // IMG_Load returns whatever pixel format suits the file. Converting gives the 32-bit layout that
  // the expected colours are compared in; the result is a separate surface, so both have to be
  // freed.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(PixelAt(s, 97, 50), rendertest::kRed);
  EXPECT_EQ(PixelAt(s, 102, 50), rendertest::kRed);
  EXPECT_EQ(PixelAt(s, 108, 50), rendertest::kBlue);
  EXPECT_EQ(PixelAt(s, 47, 50), rendertest::kGreen);
  EXPECT_EQ(PixelAt(s, 53, 50), rendertest::kBlue);
  EXPECT_EQ(PixelAt(s, 150, 80), rendertest::kBlack);
  // Counts sprites drawn, including those partly covered by others.
  EXPECT_EQ(renderer.spritesDrawn(), 4);
  SDL_FreeSurface(s);
}

TEST_F(RenderScene, MirroringFlipsThePictureAboutItsPivot) {
  // "split" is yellow | magenta with its pivot at the bottom-left corner.
  AddSprite("split", {0.3f, -0.3f});                                   // x 130..150
  AddSprite("split", {0.3f, 0.1f})->transform().SetLocalMirror(true);  // x 110..130, colours swapped
  AddSprite("split", {-0.7f, 0.1f})->SetFlipX(true);                   // flipX mirrors the same way
  auto* both = AddSprite("split", {-0.7f, -0.3f});                     // mirror and flipX cancel out
  both->SetFlipX(true);
  both->transform().SetLocalMirror(true);
  SurfacePtr s = Draw();
  ASSERT_TRUE(s);
  // The samples lie a few pixels inside each half, away from the edges. World y of -0.3 gives rows
  // 20 to 30 and 0.1 gives rows 60 to 70, hence 25 and 65.
  EXPECT_EQ(PixelAt(s.get(), 133, 25), rendertest::kYellow);
  EXPECT_EQ(PixelAt(s.get(), 146, 25), rendertest::kMagenta);
  EXPECT_EQ(PixelAt(s.get(), 113, 65), rendertest::kMagenta);
  EXPECT_EQ(PixelAt(s.get(), 126, 65), rendertest::kYellow);
  // An unmirrored copy would have covered this pixel, so black shows that the picture moved to the
  // other side of its pivot.
  EXPECT_EQ(PixelAt(s.get(), 133, 65), rendertest::kBlack);
  EXPECT_EQ(PixelAt(s.get(), 13, 65), rendertest::kMagenta);
  EXPECT_EQ(PixelAt(s.get(), 26, 65), rendertest::kYellow);
  EXPECT_EQ(PixelAt(s.get(), 33, 25), rendertest::kYellow);
  EXPECT_EQ(PixelAt(s.get(), 46, 25), rendertest::kMagenta);
}

TEST_F(RenderScene, ColourScaleAndCameraPositionApply) {
  auto* r = AddSprite("white", {1.0f, 0.0f});
  r->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
  r->transform().SetLocalScale({2.0f, 2.0f});  // 20 x 20 pixels
  // The camera moves to the sprite, which puts it in the middle of the frame at x 90 to 110 and y
  // 40 to 60. The two green samples sit near opposite corners and so check the scale on both axes.
  camera->transform().SetPosition({1.0f, 0.0f});
  SurfacePtr s = Draw();
  EXPECT_EQ(PixelAt(s.get(), 91, 41), rendertest::kGreen);
  EXPECT_EQ(PixelAt(s.get(), 108, 58), rendertest::kGreen);
  EXPECT_EQ(PixelAt(s.get(), 88, 50), rendertest::kBlack);
}

TEST_F(RenderScene, RotationTurnsCounterClockwiseAboutThePivot) {
  // "split" (20 x 10, yellow | magenta, pivot bottom-left) turned a quarter to the left stands
  // up on the left of its pivot: yellow at the bottom, magenta on top.
  AddSprite("split", {0.3f, -0.4f})->transform().SetLocalRotation(90.0f);
  SurfacePtr s = Draw();
  // The pivot lands on pixel (130, 10), and the turned picture covers x 120 to 130 and y 10 to 30,
  // changing colour at y = 20. The black sample at (135, 13) lies where the unturned picture would
  // be.
  EXPECT_EQ(PixelAt(s.get(), 125, 13), rendertest::kYellow);
  EXPECT_EQ(PixelAt(s.get(), 125, 27), rendertest::kMagenta);
  EXPECT_EQ(PixelAt(s.get(), 135, 13), rendertest::kBlack);
  EXPECT_EQ(PixelAt(s.get(), 125, 35), rendertest::kBlack);
}

TEST_F(RenderScene, DynamicBodiesAreDrawnAtTheirInterpolatedPosition) {
  // Declared in the test, so it is destroyed before TearDown runs. That is why the test ends by
  // clearing the world itself, while the physics the body belongs to still exists.
  Physics2D physics(world);
  physics.SetGravity({0.0f, 0.0f});
  SpriteRenderer* r = AddSprite("red", {0.0f, 0.0f});
  auto* body = r->gameObject().AddComponent<Rigidbody2D>();
  body->SetVelocity({10.0f, 0.0f});
  // The child has no body of its own; its picture has to follow the interpolated position of its
  // parent.
  GameObject* child = world.CreateGameObject("child", &r->transform());
  child->transform().SetLocalPosition({0.0f, 0.3f});
  child->AddComponent<SpriteRenderer>()->SetSprite("test/blue");

  // 0.03 s: one physics step of 0.02 s moves the body 0.2 units; half a step is left over.
  world.Frame(0.03f);
  ASSERT_TRUE(body->interpolates());
  // The time left over is 0.01 s of a 0.02 s step, hence 0.5.
  const float alpha = world.interpolationAlpha();
  ASSERT_NEAR(alpha, 0.5f, 1e-3f);
  const Vec2 drawn = body->InterpolatedPosition(alpha);
  ASSERT_GT(r->transform().position().x - drawn.x, 0.05f);  // the cases differ visibly
  SurfacePtr s = renderer.Capture();
  // The body has been simulated to x = 0.2 but is drawn about halfway there, near pixel 110. Drawn
  // at the simulated place it would cover 115 to 125, leaving pixel 110 black and turning x + 8
  // red.
  const int x = static_cast<int>(std::lround(100.0f + drawn.x * 100.0f));
  EXPECT_EQ(PixelAt(s.get(), x, 50), rendertest::kRed);
  EXPECT_EQ(PixelAt(s.get(), x, 80), rendertest::kBlue);  // the child rides with its body
  EXPECT_EQ(PixelAt(s.get(), x + 8, 50), rendertest::kBlack);
  world.Clear();
}

TEST(Camera, WorldAndScreenPointsRoundTrip) {
  // No renderer is opened here, so the screen size the camera works from has to be set by hand.
  Screen::SetSize(800, 480);
  World world;
  auto* cam = world.CreateGameObject("Camera")->AddComponent<Camera>();
  cam->SetOrthographicSize(1.2f);
  cam->transform().SetPosition({3.0f, -1.0f});
  EXPECT_FLOAT_EQ(cam->aspect(), 800.0f / 480.0f);
  // The view is 2 x 1.2 = 2.4 units high, and 480 / 2.4 = 200. Half the width is then 400 / 200 =
  // 2 units, which gives the corner below; screen point (0, 0) is the bottom left.
  EXPECT_FLOAT_EQ(cam->pixelsPerWorldUnit(), 200.0f);
  EXPECT_EQ(Camera::main(), cam);
  const Vec2 centre = cam->WorldToScreenPoint({3.0f, -1.0f});
  EXPECT_FLOAT_EQ(centre.x, 400.0f);
  EXPECT_FLOAT_EQ(centre.y, 240.0f);
  const Vec2 corner = cam->ScreenToWorldPoint({0.0f, 0.0f});
  EXPECT_FLOAT_EQ(corner.x, 3.0f - 2.0f);
  EXPECT_FLOAT_EQ(corner.y, -1.0f - 1.2f);
  // Points outside the view are included on purpose: x = -10 lands at screen x -2200, and must
  // come back unclamped.
  for (Vec2 p : {Vec2{0, 0}, Vec2{3.5f, -0.25f}, Vec2{-10, 7}, Vec2{1.9f, -2.2f}}) {
    const Vec2 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
  }
}

TEST(Camera, ShakeRunsOnGameTimeAndHoldsStillWhileFrozen) {
  Time::Reset();
  World world;
  auto* cam = world.CreateGameObject("Camera")->AddComponent<Camera>();
  cam->Shake(0.1f, 0.09f);
  world.Frame(kFrame);
  EXPECT_TRUE(cam->isShaking());
  const Vec2 o = cam->shakeOffset();
  EXPECT_GT(o.SqrLength(), 0.0f);
  EXPECT_LE(std::fabs(o.x), 0.1f);
  EXPECT_LE(std::fabs(o.y), 0.1f);

  Time::timeScale = 0.0f;
  // Thirty frames are half a second, far longer than the shake of 0.09 s, so a shake running on
  // real time would be over.
  for (int i = 0; i < 30; ++i) world.Frame(kFrame);
  EXPECT_TRUE(cam->isShaking()) << "frozen game time must not use up the shake";
  // While frozen the offset is zero although the shake is still pending, so the view rests exactly
  // on the camera's own position.
  EXPECT_EQ(cam->shakeOffset(), Vec2{});
  EXPECT_EQ(cam->viewPosition(), cam->transform().position());

  Time::timeScale = 1.0f;
  int frames = 0;
  // The limit of 100 turns a shake that does not end into a failed check instead of a hanging
  // test.
  while (cam->isShaking() && frames < 100) {
    world.Frame(kFrame);
    ++frames;
  }
  // Five frames make 0.083 s, still under 0.09, and the sixth passes it.
  EXPECT_EQ(frames, 5);  // 0.09 s of game time is six frames, one of which ran before the freeze
  EXPECT_EQ(cam->shakeOffset(), Vec2{});

  // The switch is static and applies to other cameras too, so it is turned back on before the test
  // ends.
  Camera::SetShakeEnabled(false);
  cam->Shake(0.1f, 1.0f);
  world.Frame(kFrame);
  EXPECT_FALSE(cam->isShaking());
  Camera::SetShakeEnabled(true);
  Time::Reset();
}

TEST(Sprites, MissingSpritesAreLoggedOnceAndDrawNothing) {
  rendertest::TempAssets assets;
  Log::SetCapture(true);
  Log::ClearCaptured();
  World world;
  Renderer renderer(world);
  ASSERT_TRUE(renderer.Open(RenderDevice::Backend::Offscreen, 64, 64));
  world.CreateGameObject("Camera")->AddComponent<Camera>();
  auto* a = world.CreateGameObject("a")->AddComponent<SpriteRenderer>();
  auto* b = world.CreateGameObject("b")->AddComponent<SpriteRenderer>();
  a->SetSprite("test/nope");
  b->SetSprite("test/nope");
  b->SetSprite("elsewhere/thing");
  EXPECT_EQ(a->sprite(), nullptr);
  EXPECT_EQ(b->sprite(), nullptr);
  // Two renderers asked for this name, yet one line is expected: a missing name is reported the
  // first time and then remembered.
  EXPECT_EQ(rendertest::CountLogLines("test/nope"), 1);
  EXPECT_EQ(rendertest::CountLogLines("elsewhere/thing"), 1);
  world.Frame(kFrame);
  EXPECT_EQ(renderer.spritesDrawn(), 0);
  EXPECT_EQ(Sprites::Get(""), nullptr);
  // Failed lookups must not spoil the atlas for names that do exist in it.
  EXPECT_NE(Sprites::Get("test/red"), nullptr);
  Log::SetCapture(false);
  world.Clear();
}

TEST(Sprites, BadAtlasEntriesAreReportedWithFileAndKeyAndSkipped) {
  rendertest::TempAssets assets;
  // One good entry among three bad ones. "outside" spans x 35 to 45, past the right edge of the
  // picture; "norect" lacks its rectangle, and "notobject" is a number.
  assets.WriteFile("Atlases/bad.json", R"({"texture": "test.png", "pixelsPerUnit": 50, "sprites": {
      "good": {"rect": [0, 0, 10, 10], "pivot": [0, 0]},
      "outside": {"rect": [35, 0, 10, 10]},
      "norect": {"pivot": [0, 0]},
      "notobject": 3}})");
  // The other two atlases fail as a whole, one for want of its picture and one because its JSON
  // breaks off.
  assets.WriteFile("Atlases/notexture.json", R"({"texture": "missing.png", "sprites": {}})");
  assets.WriteFile("Atlases/broken.json", R"({"texture": )");
  Log::SetCapture(true);
  Log::ClearCaptured();
  const Sprite* good = Sprites::Get("bad/good");
  ASSERT_NE(good, nullptr);
  EXPECT_FLOAT_EQ(good->worldSize().x, 0.2f);  // 10 pixels at 50 per unit
  EXPECT_EQ(Sprites::Get("bad/outside"), nullptr);
  EXPECT_EQ(Sprites::Get("bad/norect"), nullptr);
  EXPECT_EQ(Sprites::Get("notexture/x"), nullptr);
  EXPECT_EQ(Sprites::Get("broken/x"), nullptr);
  EXPECT_EQ(rendertest::CountLogLines("bad.json: key 'sprites.outside.rect'"), 1);
  EXPECT_EQ(rendertest::CountLogLines("bad.json: key 'sprites.norect.rect'"), 1);
  // No lookup asks for this entry, so its report shows that the atlas is checked as a whole when
  // it is loaded.
  EXPECT_EQ(rendertest::CountLogLines("bad.json: key 'sprites.notobject'"), 1);
  EXPECT_EQ(rendertest::CountLogLines("notexture.json: key 'texture'"), 1);
  EXPECT_GE(rendertest::CountLogLines("broken.json"), 1);
  Log::SetCapture(false);
}

TEST(Renderer, WithoutABackEndNothingIsDrawnAndCaptureFailsCleanly) {
  rendertest::TempAssets assets;
  World world;
  Renderer renderer(world);
  // Opening without a back end succeeds and still sets the screen size, so game code that depends
  // on it can run.
  ASSERT_TRUE(renderer.Open(RenderDevice::Backend::None, 320, 200));
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 200);
  world.CreateGameObject("Camera")->AddComponent<Camera>();
  world.CreateGameObject("s")->AddComponent<SpriteRenderer>()->SetSprite("test/red");
  world.Frame(kFrame);
  // Capture starts after the frame, so the count below covers what SavePNG logs. A failed save
  // returns false, names the file once in the log and leaves no file behind.
  Log::SetCapture(true);
  Log::ClearCaptured();
  EXPECT_FALSE(renderer.SavePNG((assets.dir() / "none.png").string()));
  EXPECT_EQ(rendertest::CountLogLines("none.png"), 1);
  EXPECT_FALSE(std::filesystem::exists(assets.dir() / "none.png"));
  Log::SetCapture(false);
  world.Clear();
}

}  // namespace

namespace {
using namespace engine;

TEST(Renderer, AWindowOpensWithSomeRendererAndCapturesItsFrame) {
  rendertest::TempAssets assets;
  World world;
  Renderer renderer(world);
  // GTEST_SKIP returns from the test, so a machine that cannot open a window reports it as
  // skipped, not failed.
  if (!renderer.Open(RenderDevice::Backend::Window, 160, 120)) GTEST_SKIP() << "no video driver here";
  EXPECT_EQ(renderer.device().backend(), RenderDevice::Backend::Window);
  EXPECT_EQ(Screen::width(), 160);
  auto* cam = world.CreateGameObject("Camera")->AddComponent<Camera>();
  cam->SetOrthographicSize(0.6f);  // 100 screen pixels per unit
  cam->SetBackgroundColor({0, 0, 1, 1});
  world.CreateGameObject("s")->AddComponent<SpriteRenderer>()->SetSprite("test/red");
  world.Frame(1.0f / 60.0f);
  SurfacePtr s = renderer.Capture();
  ASSERT_TRUE(s);
  // The view is 1.2 units over 120 pixels, so the red sprite covers x 75 to 85 and y 55 to 65
  // around the centre. The other sample is far outside it and shows the background colour.
  EXPECT_EQ(rendertest::PixelAt(s.get(), 80, 60), rendertest::kRed);
  EXPECT_EQ(rendertest::PixelAt(s.get(), 10, 10), rendertest::kBlue);
  world.Clear();
}

}  // namespace
