/*
 * Checks how flip-book animations advance, loop, stop and load, by stepping a world with chosen
 * frame times and reading which sprite is shown. Most tests use sprites from a small static array,
 * so a shown pointer converts back to a frame number without a texture. Two fixtures share the
 * pattern of building an object dormant, giving it its frames and then waking it: one for the
 * named-animation player, one for the two UI flip-books. The last tests read animations from
 * temporary asset folders instead, and must clear the animation cache because it outlives a test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/RenderTestAtlas.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIComponents.h"
#include "presentation/AnimationComponents.h"
#include "presentation/HXSpriteAnimation.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/UISpriteAnim.h"
#include "presentation/UISpriteAnimation.h"

namespace {
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Time;
using engine::World;

// Frames are told apart by address; they need no texture.
Sprite g_frames[8];

// Takes consecutive entries of g_frames beginning at first, so first + frames must not exceed 8.
// Three frames from first = 4 are 4, 5 and 6; separate ranges let a test tell two animations
// apart.
HXSpriteAnimation MakeAnim(const std::string& name, int frames, float fps, bool loop, int resetIndex = 0,
                           int first = 0) {
  HXSpriteAnimation a;
  a.name = name;
  for (int i = 0; i < frames; ++i) a.sprites.push_back(&g_frames[first + i]);
  a.framesPerSec = fps;
  a.loop = loop;
  a.loopResetIndex = resetIndex;
  return a;
}

// Subtracting the array's start gives the index, which is valid only for sprites inside g_frames.
// No sprite gives -1, which matches no real frame.
int FrameOf(const Sprite* s) { return s ? static_cast<int>(s - g_frames) : -1; }

// Each test builds its own animator, so renderer and animator stay null until it does. Time is
// reset on both sides because several tests set the global time scale to zero.
struct AnimatorScene : ::testing::Test {
  World world;
  SpriteRenderer* renderer = nullptr;
  HXSpriteAnimator* animator = nullptr;

  void SetUp() override { Time::Reset(); }
  void TearDown() override {
    world.Clear();
    Time::Reset();
  }
  // Builds the animator with its assets set before creation, as a template does.
  void Build(std::initializer_list<const HXSpriteAnimation*> anims) {
    engine::GameObject* go = world.CreateDormant("ninja");
    renderer = go->AddComponent<SpriteRenderer>();
    animator = go->AddComponent<HXSpriteAnimator>();
    // The list must be filled before Awaken, since waking the object already shows a first frame
    // from it.
    animator->anims = anims;
    world.Awaken(*go);
  }
  // Needs a SpriteRenderer; the UI image test leaves renderer null and reads the image instead.
  int shown() const { return FrameOf(renderer->sprite()); }
  void Step(float dt, int n = 1) {
    for (int i = 0; i < n; ++i) world.Frame(dt, false);
  }
};

// Four frames at 10 per second last 0.4 s. Frame 3 appears at 0.3 s but is held for its own 0.1 s,
// so the animation is still playing then and ends one step later.
TEST_F(AnimatorScene, NonLoopingAnimationEndsOnItsLastFrame) {
  const auto walk = MakeAnim("walk", 4, 10, false);
  Build({&walk});
  EXPECT_FLOAT_EQ(animator->GetAnim("walk").animLength, 0.4f);
  animator->PlayAnim("walk");
  Step(0.1f, 3);
  EXPECT_EQ(shown(), 3);
  EXPECT_TRUE(animator->GetAnim("walk").IsPlaying());
  Step(0.1f);
  EXPECT_EQ(shown(), 3);
  EXPECT_FALSE(animator->GetAnim("walk").IsPlaying());
  Step(0.1f, 5);
  EXPECT_EQ(shown(), 3);
}

// The first pass runs 0 to 5 and later passes start at 2, so frames 0 and 1 act as a lead-in. A
// loop has no end, which animLength reports as -1.
TEST_F(AnimatorScene, LoopingAnimationRestartsAtItsResetIndex) {
  const auto run = MakeAnim("run", 6, 10, true, 2);
  Build({&run});
  EXPECT_FLOAT_EQ(animator->GetAnim("run").animLength, -1.0f);
  animator->PlayAnim("run");
  std::vector<int> seen = {shown()};
  for (int i = 0; i < 10; ++i) {
    Step(0.1f);
    seen.push_back(shown());
  }
  const std::vector<int> want = {0, 1, 2, 3, 4, 5, 2, 3, 4, 5, 2};
  EXPECT_EQ(seen, want);
  EXPECT_TRUE(animator->GetAnim("run").IsPlaying());
}

// On a screen the animator flips a UI image (the result screen's ninja and shine), on real
// time while the game is frozen.
TEST_F(AnimatorScene, OnAUIImageTheFramesShowAsItsOverrideSprite) {
  // Using frames 4 to 6 means that a wrong sprite, such as frame 0, cannot pass for the first
  // frame.
  const auto jump = MakeAnim("jump", 3, 10, false, 0, 4);
  engine::GameObject* go = world.CreateDormant("resultNinja");
  auto* image = go->AddComponent<engine::Image>();
  animator = go->AddComponent<HXSpriteAnimator>();
  animator->anims = {&jump};
  world.Awaken(*go);
  EXPECT_EQ(FrameOf(image->overrideSprite()), 4);
  Time::timeScale = 0.0f;
  // The second argument selects real time; without it the zero time scale would hold frame 4.
  animator->PlayAnim("jump", true);
  Step(0.1f, 2);
  EXPECT_EQ(FrameOf(image->overrideSprite()), 6);
}

// A title scene's animator: its loop starts by itself on real time, and a named trigger moves
// it on to the animation the trigger names, on the same clock.
TEST_F(AnimatorScene, PlayOnStartAndTriggersStartTheirAnimationsOnTheChosenClock) {
  const auto loop = MakeAnim("loop", 4, 10, true);
  const auto dash = MakeAnim("dash", 3, 10, false, 0, 4);
  engine::GameObject* go = world.CreateDormant("titleNinja");
  renderer = go->AddComponent<SpriteRenderer>();
  animator = go->AddComponent<HXSpriteAnimator>();
  // The settings are read before the animations are assigned and the object wakes, so playOnStart
  // can find "loop" when the first frame runs.
  animator->Deserialize(engine::Fields(
      nlohmann::json{{"playOnStart", "loop"}, {"ignoreTimeScale", true}, {"triggers", {{"EndIntroLoop", "dash"}}}},
      "test.json"));
  animator->anims = {&loop, &dash};
  world.Awaken(*go);
  Time::timeScale = 0.0f;
  Step(0.1f, 3);
  EXPECT_TRUE(animator->IsCurrentAnim("loop"));
  EXPECT_GT(shown(), 0) << "the loop runs on real time in a frozen game";
  animator->SetTrigger("EndIntroLoop");
  EXPECT_TRUE(animator->IsCurrentAnim("dash"));
  // The trigger passes the real-time choice on: two steps take dash from frame 4 to 6 although the
  // game is still frozen.
  Step(0.1f, 2);
  EXPECT_EQ(shown(), 6);
  // An unknown trigger is ignored and leaves the current animation in place.
  animator->SetTrigger("NoSuchTrigger");
  EXPECT_TRUE(animator->IsCurrentAnim("dash"));
}

// The clock is chosen by each PlayAnim call, not by the animator: the same animation stands still
// with false and reaches frame 3 with true.
TEST_F(AnimatorScene, FrozenGameTimeFreezesOnlyGameTimeAnimations) {
  const auto a = MakeAnim("a", 4, 10, true);
  Build({&a});
  Time::timeScale = 0.0f;
  animator->PlayAnim("a", false);
  Step(0.1f, 3);
  EXPECT_EQ(shown(), 0);
  animator->PlayAnim("a", true);
  Step(0.1f, 3);
  EXPECT_EQ(shown(), 3);
}

// Half a second at 10 frames per second would reach frame 5 if time were caught up. A long frame
// slows the animation down rather than skipping pictures.
TEST_F(AnimatorScene, AtMostOneFrameAdvancesPerUpdate) {
  const auto a = MakeAnim("a", 6, 10, false);
  Build({&a});
  animator->PlayAnim("a");
  Step(0.25f, 2);  // 2.5 frame times each, but one frame per update
  EXPECT_EQ(shown(), 2);
}

TEST_F(AnimatorScene, PlayingTheCurrentAnimationRestartsIt) {
  const auto a = MakeAnim("a", 6, 10, true);
  Build({&a});
  animator->PlayAnim("a");
  Step(0.1f, 3);
  EXPECT_EQ(shown(), 3);
  animator->PlayAnim("a");
  EXPECT_EQ(shown(), 0);
  // Half a frame time is used to expose a leftover timer: if time from before the restart were
  // kept, frame 1 could come early.
  Step(0.05f);
  EXPECT_EQ(shown(), 0) << "the restart also restarts the frame timer";
  Step(0.05f);
  EXPECT_EQ(shown(), 1);
}

// An empty name stops the animation without forgetting it, so it is still the current one though
// no longer playing. An unknown name also stops what was playing, and logs an error.
TEST_F(AnimatorScene, EmptyAndUnknownNamesStartNothing) {
  const auto a = MakeAnim("a", 4, 10, true);
  const auto b = MakeAnim("b", 2, 10, true, 0, 4);
  Build({&a, &b});
  animator->PlayAnim("a");
  Step(0.1f);
  animator->PlayAnim("");
  EXPECT_FALSE(animator->GetAnim("a").IsPlaying());
  EXPECT_TRUE(animator->IsCurrentAnim("a"));
  EXPECT_FALSE(animator->IsCurrentAnim("b"));
  EXPECT_FALSE(animator->IsCurrentAnim(""));
  Step(0.1f, 2);
  EXPECT_EQ(shown(), 1) << "a stopped animation keeps its frame";

  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  animator->PlayAnim("a");
  animator->PlayAnim("nope");
  // Counted before GetAnim is asked for the same unknown name, so the single line belongs to
  // PlayAnim.
  EXPECT_EQ(rendertest::CountLogLines("Animation not set!!!"), 1);
  EXPECT_FALSE(animator->GetAnim("a").IsPlaying());
  EXPECT_FALSE(animator->IsCurrentAnim("nope"));
  EXPECT_FALSE(animator->GetAnim("nope").IsPlaying()) << "a caller error, reported, not a crash";
  engine::Log::SetCapture(false);
}

// Frames 0-1, 4-5 and 6-7 belong to a, b and b2. Waking shows frame 4, the start of the last
// entry, without playing anything.
TEST_F(AnimatorScene, CreationShowsTheFirstFrameOfTheLastEntryAndLaterNamesReplace) {
  const auto a = MakeAnim("a", 2, 10, true);
  const auto b = MakeAnim("b", 2, 10, true, 0, 4);
  const auto b2 = MakeAnim("b", 2, 10, false, 0, 6);
  Build({&a, &b});
  EXPECT_EQ(shown(), 4);
  EXPECT_FALSE(animator->GetAnim("a").IsPlaying());

  animator->PlayAnim("b");
  // Replacement goes by name: "b" stays current but now refers to the non-looping version, and the
  // next PlayAnim shows its first frame, 6.
  animator->AddAnimation(b2);  // the shuriken's skin replaces its spin
  EXPECT_TRUE(animator->IsCurrentAnim("b"));
  EXPECT_TRUE(animator->GetAnim("b").loop == false);
  animator->PlayAnim("b");
  EXPECT_EQ(shown(), 6);
}

// Both UI flip-book classes offer the same frame list and rate fields, which lets one templated
// Build serve them.
struct UIAnimScene : ::testing::Test {
  World world;
  engine::Image* image = nullptr;
  void SetUp() override { Time::Reset(); }
  void TearDown() override {
    world.Clear();
    Time::Reset();
  }
  template <typename T>
  T* Build(int frames, float fps) {
    engine::GameObject* go = world.CreateDormant("hint");
    image = go->AddComponent<engine::Image>();
    T* anim = go->AddComponent<T>();
    for (int i = 0; i < frames; ++i) anim->animationImages.push_back(&g_frames[i]);
    anim->framesPerSecond = fps;
    world.Awaken(*go);
    return anim;
  }
  void Step(float dt, int n = 1) {
    for (int i = 0; i < n; ++i) world.Frame(dt, false);
  }
};

// Two loops of three frames show 0, 1, 2, 0, 1, 2. PlayAnim shows the first 0 itself, so the steps
// see the remaining five, and the sixth step ends the run with frame 2 still in place.
TEST_F(UIAnimScene, UISpriteAnimRunsItsLoopCountAndStopsOnTheLastFrame) {
  auto* anim = Build<UISpriteAnim>(3, 10);
  anim->SetLoopCount(2);
  Time::timeScale = 0.0f;  // runs on real time
  anim->PlayAnim(false);
  EXPECT_EQ(FrameOf(image->overrideSprite()), 0);
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    Step(0.1f);
    seen.push_back(FrameOf(image->overrideSprite()));
  }
  const std::vector<int> want = {1, 2, 0, 1, 2, 2};
  EXPECT_EQ(seen, want);
  EXPECT_FALSE(anim->isActive());
  // PlayAnim(false) leaves the object on; only the animation becomes inactive.
  EXPECT_TRUE(anim->gameObject().activeSelf());
  Step(0.1f, 3);
  EXPECT_EQ(FrameOf(image->overrideSprite()), 2);
}

// The last frame gets its full 0.1 s: it appears on the first step, and the object goes off on the
// second. The image keeps that frame as its override.
TEST_F(UIAnimScene, UISpriteAnimCanSwitchItsObjectOffWhenDone) {
  auto* anim = Build<UISpriteAnim>(2, 10);
  anim->PlayAnim(true);
  Step(0.1f);
  EXPECT_TRUE(anim->gameObject().activeSelf());
  Step(0.1f);
  EXPECT_FALSE(anim->gameObject().activeSelf());
  EXPECT_EQ(FrameOf(image->overrideSprite()), 1);
}

TEST_F(UIAnimScene, UISpriteAnimationRaisesFinishedOnceAfterTheLastFrameTime) {
  auto* anim = Build<UISpriteAnimation>(3, 10);
  int finished = 0, finishedAtUpdate = -1;
  anim->OnAnimationFinished.Add([&] { ++finished; });
  Step(0.1f);  // Start runs: frame 0 shown, not playing yet
  EXPECT_EQ(FrameOf(image->sprite()), 0);
  EXPECT_FALSE(anim->playing());
  anim->Play();
  // Runs three updates past the expected end, so a second notification would be caught.
  for (int i = 1; i <= 6; ++i) {
    Step(0.1f);
    // Keeps the first update at which the count is 1; the negative start value marks it as not yet
    // recorded.
    if (finished == 1 && finishedAtUpdate < 0) finishedAtUpdate = i;
  }
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(finishedAtUpdate, 3) << "frame 2 is shown at update 2 and held one frame time";
  EXPECT_EQ(FrameOf(image->sprite()), 2);
  EXPECT_FALSE(anim->playing());
}

// With two frames the wrap comes at every second step, so five steps pass the end twice without
// raising the event.
TEST_F(UIAnimScene, LoopingUISpriteAnimationNeverFinishes) {
  auto* anim = Build<UISpriteAnimation>(2, 10);
  anim->loop = true;
  int finished = 0;
  auto id = anim->OnAnimationFinished.Add([&] { ++finished; });
  Step(0.1f);
  anim->Play();
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    Step(0.1f);
    seen.push_back(FrameOf(image->sprite()));
  }
  const std::vector<int> want = {1, 0, 1, 0, 1};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(finished, 0);
  // The id returned by Add is what removes the listener, leaving the event with none.
  anim->OnAnimationFinished.Remove(id);
  EXPECT_TRUE(anim->OnAnimationFinished.empty());
}

TEST(SpriteAnimationAssets, AnimatorsLoadTheirAnimationsFromData) {
  rendertest::TempAssets assets;
  // Animations cached by an earlier test would otherwise be returned in place of the files written
  // here.
  HXSpriteAnimation::ClearCache();
  engine::RegisterRenderComponents();
  engine::RegisterUIComponents();
  RegisterAnimationComponents();
  assets.WriteFile("Animations/spin.json",
                   R"({"name": "spin", "sprites": ["test/red", "test/green", "test/blue"], "framesPerSec": 12,
                       "loop": true, "loopResetIndex": 1})");
  // An animation without frames cannot be shown, so loading it gives null and a log line instead
  // of an empty object.
  assets.WriteFile("Animations/empty.json", R"({"name": "empty", "sprites": [], "framesPerSec": 12})");
  // Each bad value is replaced and logged while the animation still loads: the name becomes that
  // of the file, the rate 30, and the index 0 because 4 lies outside a list of one sprite.
  assets.WriteFile("Animations/odd.json",
                   R"({"name": "other", "sprites": ["test/red"], "framesPerSec": 0, "loopResetIndex": 4})");
  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();

  const HXSpriteAnimation* spin = HXSpriteAnimation::Load("spin");
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->sprites.size(), 3u);
  EXPECT_EQ(spin->sprites[2], engine::Sprites::Get("test/blue"));
  EXPECT_FLOAT_EQ(spin->framesPerSec, 12.0f);
  EXPECT_TRUE(spin->loop);
  EXPECT_EQ(spin->loopResetIndex, 1);

  EXPECT_EQ(HXSpriteAnimation::Load("empty"), nullptr);
  EXPECT_EQ(rendertest::CountLogLines("empty.json: key 'sprites'"), 1);
  const HXSpriteAnimation* odd = HXSpriteAnimation::Load("odd");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->name, "odd");
  EXPECT_FLOAT_EQ(odd->framesPerSec, 30.0f);
  EXPECT_EQ(odd->loopResetIndex, 0);
  EXPECT_EQ(rendertest::CountLogLines("odd.json: key 'framesPerSec'"), 1);
  EXPECT_EQ(rendertest::CountLogLines("odd.json: key 'loopResetIndex'"), 1);
  EXPECT_EQ(rendertest::CountLogLines("odd.json: key 'name'"), 1);

  World world;
  // One unknown animation must not spoil the object: it is reported with its exact place in the
  // list, and "spin" still works.
  const auto shuriken = nlohmann::json::parse(R"({"name": "Shuriken", "components": [
      {"type": "SpriteRenderer"}, {"type": "HXSpriteAnimator", "anims": ["spin", "missing"]}]})");
  engine::GameObject* go = engine::Templates::InstantiateJson(world, shuriken, "shuriken.json");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(rendertest::CountLogLines("shuriken.json: key 'components[1].anims[1]'"), 1);
  auto* animator = go->GetComponent<HXSpriteAnimator>();
  auto* renderer = go->GetComponent<SpriteRenderer>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(renderer->sprite(), engine::Sprites::Get("test/red"));
  animator->PlayAnim("spin");
  // Each step is exactly one frame time at 12 per second.
  for (int i = 0; i < 3; ++i) world.Frame(1.0f / 12.0f, false);
  EXPECT_EQ(renderer->sprite(), engine::Sprites::Get("test/green")) << "0, 1, 2, then back to 1";
  engine::Log::SetCapture(false);
  // Objects using the animation go before the cache that holds it is emptied.
  world.Clear();
  HXSpriteAnimation::ClearCache();
}

// A cached animation points into the sprite cache: once that is cleared (new asset folders),
// the animation must be read again, never hand out frames of the freed atlas.
TEST(SpriteAnimationAssets, ClearingTheSpritesDropsTheCachedFrames) {
  HXSpriteAnimation::ClearCache();
  {
    // The inner scope ends the first asset folder's life before the second begins; its blink
    // pointer must not be used beyond that point.
    rendertest::TempAssets first;
    first.WriteFile("Animations/blink.json", R"({"name": "blink", "sprites": ["test/red"]})");
    const HXSpriteAnimation* blink = HXSpriteAnimation::Load("blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->sprites[0], engine::Sprites::Get("test/red"));
  }
  rendertest::TempAssets second;
  second.WriteFile("Animations/blink.json", R"({"name": "blink", "sprites": ["test/green", "test/blue"]})");
  // The animation cache is deliberately not cleared here. The new frames must come from a fresh
  // read, caused by the change of assets alone.
  const HXSpriteAnimation* blink = HXSpriteAnimation::Load("blink");
  ASSERT_NE(blink, nullptr);
  ASSERT_EQ(blink->sprites.size(), 2u);
  EXPECT_EQ(blink->sprites[0], engine::Sprites::Get("test/green"));
  EXPECT_EQ(blink->sprites[1], engine::Sprites::Get("test/blue"));
  HXSpriteAnimation::ClearCache();
}

}  // namespace
