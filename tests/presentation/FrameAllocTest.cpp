// Counts heap allocations during steady-state drawn frames: sprites with animators, a camera,
// and a canvas with every widget kind. This executable replaces the global operator new (only
// counted while g_counting is set). SDL and SDL_ttf take memory with malloc and are not counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/RenderTestAtlas.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "presentation/HXSpriteAnimation.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/UISpriteAnimation.h"
#include "support/CountingAllocator.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace {
using namespace engine;

/// Scrolls the raw image's texture and moves the camera each frame, as the backdrop does.
class Mover : public Component {
 public:
  // Both pointers are borrowed and used unchecked in Update, so they must be set before the first
  // frame.
  RawImage* raw = nullptr;
  Camera* camera = nullptr;
  // Both changes build up without wrapping: over the 420 frames of the test the camera drifts 0.84
  // units to the right, which takes some sprites out of view.
  void Update() override {
    Rect uv = raw->uvRect();
    uv.x += 0.01f;
    raw->SetUVRect(uv);
    camera->transform().SetPosition(camera->transform().position() + Vec2{0.002f, 0.0f});
  }
};

// Both anchors sit on the same point, so pos and size are plain canvas numbers: the button placed
// at {30, 50} is tapped at {30, 50}.
RectTransform* AddRect(World& world, const char* name, Transform* parent, Vec2 pos, Vec2 size) {
  auto* rt = world.CreateGameObject(name, parent)->AddComponent<RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}

// Guards the next test: if the replaced operator new were not in effect, a count of zero there
// would mean nothing.
TEST(FrameAlloc, TheCounterSeesAllocations) {
  g_allocations = 0;
  g_counting = true;
  auto* p = new int(3);
  // Counting stops before the check, so allocations made by the test framework are not included.
  g_counting = false;
  delete p;
  EXPECT_EQ(g_allocations.load(), 1);
}

// Builds a scene with many kinds of drawing work, lets it settle, then counts over 300 frames.
// Anything that allocates per frame, per tap or per animation step shows up as a non-zero total.
TEST(FrameAlloc, SteadyStateDrawnFramesAllocateNothing) {
  rendertest::TempAssets assets;
  Input::Reset();
  World world;
  Renderer renderer(world);
  ASSERT_TRUE(renderer.Open(RenderDevice::Backend::Offscreen, 200, 100));
  auto* camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
  camera->SetOrthographicSize(0.5f);
  world.CreateGameObject("EventSystem")->AddComponent<UIEventSystem>();

  HXSpriteAnimation spin;
  spin.name = "spin";
  spin.sprites = {Sprites::Get("test/red"), Sprites::Get("test/green"), Sprites::Get("test/blue")};
  spin.framesPerSec = 20;
  spin.loop = true;
  std::vector<HXSpriteAnimator*> animators;
  // Spreads 30 sprites from x = -0.9 to 0.84 in five rows, mixing mirroring, rotation and three
  // sorting orders so that sorting and transforms have real work.
  for (int i = 0; i < 30; ++i) {
    GameObject* go = world.CreateGameObject("spinner");
    go->transform().SetPosition({-0.9f + 0.06f * static_cast<float>(i), 0.1f * static_cast<float>(i % 5) - 0.2f});
    go->transform().SetLocalMirror(i % 2 == 0);
    go->transform().SetLocalRotation(static_cast<float>(i * 12));
    go->AddComponent<SpriteRenderer>()->SetSortingOrder(i % 3);
    auto* a = go->AddComponent<HXSpriteAnimator>();
    a->AddAnimation(spin);
    a->PlayAnim("spin");
    animators.push_back(a);
  }

  auto* canvas = world.CreateGameObject("Canvas")->AddComponent<Canvas>();
  RectTransform* row = AddRect(world, "row", &canvas->transform(), {100, 80}, {180, 30});
  row->gameObject().AddComponent<HorizontalLayoutGroup>()->spacing = 4;
  // Fill amounts run 0.3, 0.5, 0.7, 0.9 and alternate between the horizontal and radial methods,
  // so both kinds of partial fill are drawn.
  for (int i = 0; i < 4; ++i) {
    auto* img = AddRect(world, "bar", &row->transform(), {0, 0}, {20, 20})->gameObject().AddComponent<Image>();
    img->SetSprite("test/white");
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(i % 2 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal);
    img->SetFillAmount(0.3f + 0.2f * static_cast<float>(i));
  }
  auto* label = AddRect(world, "label", &canvas->transform(), {100, 20}, {180, 30})->gameObject().AddComponent<Text>();
  label->SetText("Steady");
  label->SetOutline(Color::Black(), 1);
  label->SetShadow({0, 0, 0, 0.5f}, {1, -1});
  GameObject* buttonObj = &AddRect(world, "button", &canvas->transform(), {30, 50}, {40, 20})->gameObject();
  buttonObj->AddComponent<Image>();
  int clicks = 0;
  buttonObj->AddComponent<Button>()->AddListener([&clicks] { ++clicks; });
  auto* raw = AddRect(world, "raw", &canvas->transform(), {170, 50}, {40, 20})->gameObject().AddComponent<RawImage>();
  raw->SetSprite(Sprites::Get("test/split"));
  auto* flip = AddRect(world, "flip", &canvas->transform(), {100, 50}, {20, 20})->gameObject().AddComponent<Image>();
  auto* flipAnim = flip->gameObject().AddComponent<UISpriteAnimation>();
  flipAnim->animationImages = spin.sprites;
  flipAnim->loop = true;
  auto* mover = world.CreateGameObject("mover")->AddComponent<Mover>();
  mover->raw = raw;
  mover->camera = camera;

  // The press and release fall in consecutive frames, so one click needs i % 20 to be 0 and then
  // 1.
  auto frame = [&](int i) {
    Input::BeginFrame();
    // A tap on the button every 20 frames: down, then up.
    if (i % 20 == 0) Input::FeedTouch(0, TouchPhase::Began, {30, 50});
    if (i % 20 == 1) Input::FeedTouch(0, TouchPhase::Ended, {30, 50});
    world.Frame(1.0f / 60.0f);
  };
  // Two frames pass before Play so that the flip-book's Start has already run.
  for (int i = 0; i < 2; ++i) frame(i);
  flipAnim->Play();
  // The warm-up includes six taps (i = 0 to 100), so the click path has also run before counting
  // begins.
  for (int i = 2; i < 120; ++i) frame(i);  // warm-up: textures, fonts, buffers
  g_allocations = 0;
  g_counting = true;
  // Taps at i = 120, 140 up to 400 give 15 clicks here; with the six from the warm-up the total is
  // 21.
  for (int i = 120; i < 420; ++i) frame(i);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  // The frames did the work while counted.
  EXPECT_EQ(clicks, 21);
  EXPECT_GE(renderer.spritesDrawn(), 15);  // the camera has moved on; some are out of view
  EXPECT_TRUE(animators[0]->GetAnim("spin").IsPlaying());
  // The text never changes, so one rebuild must serve all 420 frames.
  EXPECT_EQ(label->rebuildCount(), 1);
  // Clears the scene while clicks, which the button's listener holds by reference, is still in
  // scope.
  world.Clear();
  Input::Reset();
}

}  // namespace
