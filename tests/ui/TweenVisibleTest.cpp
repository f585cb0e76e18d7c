// Visibility tweens: items driven by TweenVisible, containers' delays, interruptions, the
// deactivation after start, and the settings records' data forms.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRef.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/SerializedEasing.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/RectTweenSettings.h"
#include "ui/SerializedTweenSettings.h"
#include "ui/TweenStart.h"
#include "ui/TweenVisible.h"
#include "ui/TweenVisibleContainer.h"
#include "ui/TweenVisibleGraphic.h"
#include "ui/TweenVisibleMaterial.h"
#include "ui/TweenVisibleTransform.h"

namespace {
using engine::SerializedEasing;
using engine::Vec2;

// Steps a small world in fixed frames of 0.05 s and compares scale, colour, position or rotation
// with the value the elapsed time should give. A TweenVisible drives the items on its own object,
// a container staggers several of them, and the settings records supply durations, easing and end
// values. Objects need a first frame to start and snap to their default state, so most tests step
// before they call Show or Hide. Time is global state and is reset around the tests that step
// frames, apart from the one that reads settings of a rectangle.
constexpr float kDt = 0.05f;

class TweenVisibleTest : public ::testing::Test {
 protected:
  // The time scale is static and one test sets it to zero, so it is reset on both sides of each
  // test.
  void SetUp() override { engine::Time::Reset(); }
  void TearDown() override { engine::Time::Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kDt, false);
  }
  /// An object with a scale item (hidden 0, shown 1, 0.1 s each way) and its TweenVisible.
  TweenVisible* MakeVisible(const char* name, bool defaultShown, engine::GameObject* parent = nullptr,
                            bool alwaysActive = false) {
    engine::GameObject* go = world.CreateGameObject(name);
    if (parent) go->transform().SetParent(&parent->transform(), false);
    auto* item = go->AddComponent<TweenVisibleTransform>();
    item->settings.type = TransformTweenType::SCALE;
    item->settings.shownValue = {1.0f, 1.0f};
    item->settings.hiddenValue = {0.0f, 0.0f};
    item->settings.showSettings.duration = 0.1f;
    item->settings.hideSettings.duration = 0.1f;
    // The flags are set before the component is attached, so it has them from its first callback
    // on. The object takes ownership; the raw pointer is kept for the caller.
    auto* v = std::make_unique<TweenVisible>().release();
    v->defaultShown = defaultShown;
    v->alwaysActive = alwaysActive;
    go->AddComponent(std::unique_ptr<engine::Component>(v));
    return v;
  }
  static float ScaleOf(const TweenVisible* v) { return v->transform().localScale().x; }

  engine::World world;
  // Declared after the world it refers to, so it is built later and destroyed earlier.
  engine::TweenEngine tweens{world};
};

TEST_F(TweenVisibleTest, ShowOnAVisibleObjectAnswersAtOnceAndStartsNoTween) {
  TweenVisible* v = MakeVisible("shown", true);
  Frames(1);
  // The count is checked with no frame in between, which proves that the callback runs inside Show
  // itself.
  int called = 0;
  v->Show([&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenVisibleTest, ShowAnimatesAndHideDeactivatesWhenDone) {
  TweenVisible* v = MakeVisible("panel", false);
  // The first frame starts the object and snaps it hidden, the second deactivates it. The
  // assertion below guards this premise, since Show must be seen to activate the object.
  Frames(2);
  ASSERT_FALSE(v->gameObject().activeSelf());
  int shown = 0, hidden = 0;
  v->Show([&] { ++shown; });
  EXPECT_TRUE(v->gameObject().activeSelf());
  // One frame is 0.05 s of a 0.1 s tween, so the scale stands at 0.5.
  Frames(1);
  EXPECT_NEAR(ScaleOf(v), 0.5f, 1e-4f);
  // The tween ends on the first of these frames; the second is slack for rounding and for the
  // callback.
  Frames(2);
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(ScaleOf(v), 1.0f);
  v->Hide([&] { ++hidden; });
  Frames(1);
  EXPECT_TRUE(v->gameObject().activeSelf());  // still active while hiding
  Frames(2);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(v->gameObject().activeSelf());
}

TEST_F(TweenVisibleTest, HiddenByDefaultIsDeactivatedOneFrameAfterStartUnlessAlwaysActive) {
  TweenVisible* plain = MakeVisible("plain", false);
  TweenVisible* always = MakeVisible("always", false, nullptr, true);
  Frames(1);  // Start runs, both are snapped hidden
  EXPECT_TRUE(plain->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(ScaleOf(plain), 0.0f);
  // The deactivation comes one frame after the snap. An alwaysActive object is hidden by its scale
  // alone and stays active.
  Frames(1);
  EXPECT_FALSE(plain->gameObject().activeSelf());
  EXPECT_TRUE(always->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(ScaleOf(always), 0.0f);
}

TEST_F(TweenVisibleTest, ShowDuringHideRestartsFromTheCurrentValueAndOnlyTheNewCallbackArrives) {
  TweenVisible* v = MakeVisible("panel", true);
  Frames(1);
  int hideDone = 0, showDone = 0;
  v->Hide([&] { ++hideDone; });
  Frames(1);
  const float halfway = ScaleOf(v);
  EXPECT_NEAR(halfway, 0.5f, 1e-4f);
  v->Show([&] { ++showDone; });
  EXPECT_FLOAT_EQ(ScaleOf(v), halfway);  // no jump to the hidden or shown value
  // The new show takes its full 0.1 s over the distance that is left, so one frame covers half of
  // it: 0.5 + 0.5 * 0.5 = 0.75.
  Frames(1);
  EXPECT_NEAR(ScaleOf(v), 0.75f, 1e-4f);  // half way from 0.5 to 1
  // Long enough for the dropped hide to have ended as well, so a callback left over from it would
  // be counted.
  Frames(4);
  EXPECT_EQ(hideDone, 0);
  EXPECT_EQ(showDone, 1);
  EXPECT_TRUE(v->gameObject().activeSelf());
}

TEST_F(TweenVisibleTest, ContainerShowsInOrderAndHidesLastFirstWithItsDelays) {
  engine::GameObject* root = world.CreateGameObject("root");
  std::vector<TweenVisible*> parts = {MakeVisible("a", false, root), MakeVisible("b", false, root),
                                      MakeVisible("c", false, root)};
  auto* container = root->AddComponent<TweenVisibleContainer>();
  const float delays[] = {0.2f, 0.3f, 0.4f};
  // A part's delay counts from its own start to the next part's start when showing. When hiding, a
  // part waits out its own delay before it starts, so the same numbers give different times in the
  // two directions.
  for (int i = 0; i < 3; ++i) container->tweens.push_back({parts[i], delays[i]});
  Frames(2);

  // Each part's tween lasts 0.1 s, so a part is complete at its start delay + 0.1.
  auto doneTimes = [&](float target, int frames) {
    // -1 marks a part that has not arrived yet, so only the first frame on target is recorded.
    // Times are therefore exact to one frame of 0.05 s.
    std::vector<float> at(3, -1.0f);
    for (int f = 1; f <= frames; ++f) {
      Frames(1);
      for (int i = 0; i < 3; ++i)
        if (at[i] < 0 && std::abs(ScaleOf(parts[i]) - target) < 1e-5f) at[i] = static_cast<float>(f) * kDt;
    }
    return at;
  };
  int shown = 0;
  // Starts fall at 0, 0.2 and 0.2 + 0.3 = 0.5 s. The last part's 0.4 is not used here: the
  // callback has arrived after 14 frames, 0.7 s, while waiting it out would take until 0.9 s.
  container->Show([&] { ++shown; });
  std::vector<float> at = doneTimes(1.0f, 14);
  EXPECT_NEAR(at[0], 0.1f, 1e-3f);
  EXPECT_NEAR(at[1], 0.3f, 1e-3f);
  EXPECT_NEAR(at[2], 0.6f, 1e-3f);
  EXPECT_EQ(shown, 1);

  int hidden = 0;
  container->Hide([&] { ++hidden; });
  // The last part ends at 1.0 s, so 22 frames, 1.1 s, leave room for the callback and the
  // deactivation.
  at = doneTimes(0.0f, 22);
  EXPECT_NEAR(at[2], 0.5f, 1e-3f);  // 0.4 + 0.1
  EXPECT_NEAR(at[1], 0.8f, 1e-3f);  // 0.7 + 0.1
  EXPECT_NEAR(at[0], 1.0f, 1e-3f);  // 0.9 + 0.1
  EXPECT_EQ(hidden, 1);
  for (TweenVisible* p : parts) EXPECT_FALSE(p->gameObject().activeSelf());
}

TEST_F(TweenVisibleTest, ContainerInterruptedByAShowAnswersOnlyTheShow) {
  engine::GameObject* root = world.CreateGameObject("root");
  TweenVisible* a = MakeVisible("a", true, root);
  TweenVisible* b = MakeVisible("b", true, root);
  auto* container = root->AddComponent<TweenVisibleContainer>();
  container->tweens = {{a, 0.2f}, {b, 0.2f}};
  Frames(1);
  int hidden = 0, shown = 0;
  container->Hide([&] { ++hidden; });
  // The whole hide needs 0.2 + 0.2 + 0.1 = 0.5 s, so 0.15 s falls well inside it and its callback
  // is still due.
  Frames(3);  // b is hiding, a still waits
  container->Show([&] { ++shown; });
  // The show needs 0.2 + 0.1 = 0.3 s of these 0.5 s. By then 0.65 s have passed since the hide
  // began, so a hide that had gone on would have answered.
  Frames(10);
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(ScaleOf(a), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(b), 1.0f);
}

TEST_F(TweenVisibleTest, ContainerPathsResolveToChildrenAndABadPathIsReportedAndLeftOut) {
  engine::GameObject* root = world.CreateGameObject("root");
  // Kept inactive while children, container and data are put in place, so the container first
  // becomes active with its list already read.
  root->SetActive(false);
  TweenVisible* a = MakeVisible("a", true, root);
  TweenVisible* b = MakeVisible("b", true, root);
  auto* container = std::make_unique<TweenVisibleContainer>().release();
  // A path naming nothing, and an entry without a path (which would be the container itself).
  const nlohmann::json data = {{"tweens",
                                {{{"tween", "a"}, {"nextTweenDelay", 0.25}},
                                 {{"tween", "missing"}},
                                 {{"nextTweenDelay", 0.5}},
                                 {{"tween", "b"}, {"nextTweenDelay", 0.75}}}}};
  root->AddComponent(std::unique_ptr<engine::Component>(container));
  // Capture stays on through both the reading and the activation, so a report from either step is
  // caught.
  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  engine::Templates::Deserialize(*container, engine::Fields(data, "UI/Test.json"));
  root->SetActive(true);
  engine::Log::SetCapture(false);
  // Of the four entries the first and last survive and close up to indices 0 and 1, each keeping
  // its own delay.
  ASSERT_EQ(container->tweens.size(), 2u);
  EXPECT_EQ(container->tweens[0].tween, a);
  EXPECT_FLOAT_EQ(container->tweens[0].nextTweenDelay, 0.25f);
  EXPECT_EQ(container->tweens[1].tween, b);
  EXPECT_FLOAT_EQ(container->tweens[1].nextTweenDelay, 0.75f);
  bool missNamed = false, emptyNamed = false;
  for (const std::string& line : engine::Log::Captured()) {
    // All fragments must stand in one line, so a report is useful on its own: it names the
    // component, the key and the path that failed.
    missNamed |= line.find("TweenVisibleContainer") != std::string::npos &&
                 line.find("key 'tweens'") != std::string::npos && line.find("'missing'") != std::string::npos;
    // The index counts entries as written in the data, from zero, so 2 is the entry without a
    // path, not a place in the shortened list.
    emptyNamed |= line.find("UI/Test.json") != std::string::npos && line.find("tweens[2].tween") != std::string::npos;
  }
  EXPECT_TRUE(missNamed);
  EXPECT_TRUE(emptyNamed);
}

TEST_F(TweenVisibleTest, GraphicItemBlendsFromItsCurrentColour) {
  engine::GameObject* go = world.CreateGameObject("fade");
  auto* image = go->AddComponent<engine::Image>();
  auto* item = go->AddComponent<TweenVisibleGraphic>();
  item->settings.shownColor = {1, 1, 1, 1};
  item->settings.hiddenColor = {1, 1, 1, 0};
  item->settings.showSettings.duration = 0.2f;
  auto* v = std::make_unique<TweenVisible>().release();
  go->AddComponent(std::unique_ptr<engine::Component>(v));
  // defaultShown is left as constructed here; the zero alpha asserted next shows that it means
  // hidden. Without that premise the half-way value below would prove nothing.
  Frames(3);
  ASSERT_FLOAT_EQ(image->color().a, 0.0f);
  v->Show();
  // Two frames are 0.1 s of the 0.2 s show, so alpha is half way from 0 to 1.
  Frames(2);
  EXPECT_NEAR(image->color().a, 0.5f, 1e-4f);
}

TEST(RectTweenSettingsTest, SnapWithOnlySizeDeltaChangesOnlyTheSize) {
  engine::World world;
  engine::GameObject* go = world.CreateGameObject("rect");
  auto* r = go->AddComponent<engine::RectTransform>();
  r->SetAnchoredPosition({5, 6});
  r->SetPivot({0.2f, 0.8f});
  RectTweenSettings s;
  s.sizeDelta = {{300, 40}, true};
  // The 99s are a decoy: with the flag off they must not reach the rectangle.
  s.anchoredPosition = {{99, 99}, false};
  s.SnapTransform(*r);
  EXPECT_EQ(r->sizeDelta(), (Vec2{300, 40}));
  EXPECT_EQ(r->anchoredPosition(), (Vec2{5, 6}));
  EXPECT_EQ(r->pivot(), (Vec2{0.2f, 0.8f}));
  // This constructor takes the flags from the settings but the values from the rectangle, even for
  // a disabled field. That is why the position reads 5, 6 and not 99, 99.
  const RectTweenSettings snap(s, *r);
  EXPECT_TRUE(snap.sizeDelta.enabled);
  EXPECT_FALSE(snap.anchoredPosition.enabled);
  EXPECT_EQ(snap.anchoredPosition.targetValue, (Vec2{5, 6}));
}

TEST(SerializedTweenSettingsTest, BinaryFormRoundTripsAndHasItsLayout) {
  SerializedTweenSettings s;
  s.easing = SerializedEasing(engine::Ease::Curve::Back, engine::Ease::Mode::Out);
  s.duration = 0.75f;
  s.delay = 0.125f;
  s.loopType = engine::LoopType::PingPong;
  s.loopCount = -1;
  std::vector<std::uint8_t> bytes;
  s.Serialize(bytes);
  ASSERT_EQ(bytes.size(), SerializedTweenSettings::kBinarySize);
  // The curve, mode and loop type are stored as plain numbers. Reordering those enumerators or
  // moving a field would change the meaning of data already written in this form, and these checks
  // would notice.
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[1], 1);
  EXPECT_EQ(bytes[10], 2);
  // In two's complement -1 has every bit set, so each byte of the loop count is 0xFF.
  EXPECT_EQ(bytes[14], 0xFF);
  const std::vector<std::uint8_t> duration = {0x00, 0x00, 0x40, 0x3F};  // 0.75f little-endian
  EXPECT_TRUE(std::equal(duration.begin(), duration.end(), bytes.begin() + 2));
  const SerializedTweenSettings back(bytes);
  EXPECT_EQ(back.easing, s.easing);
  EXPECT_FLOAT_EQ(back.duration, 0.75f);
  EXPECT_FLOAT_EQ(back.delay, 0.125f);
  EXPECT_EQ(back.loopType, engine::LoopType::PingPong);
  EXPECT_EQ(back.loopCount, -1);
  // Two bytes of easing and four of duration make six. Input that ends there leaves the delay at
  // zero instead of failing.
  const SerializedTweenSettings shortRead(std::span<const std::uint8_t>(bytes).first(6));  // duration only
  EXPECT_FLOAT_EQ(shortRead.duration, 0.75f);
  EXPECT_FLOAT_EQ(shortRead.delay, 0.0f);
}

TEST(SerializedTweenSettingsTest, DataFormAndCurve) {
  // The curve's keys are pairs of time and value, given out of order on purpose: reading has to
  // sort them before they can be interpolated.
  const nlohmann::json data = {{"easing", {{"easingFunction", "Quadratic"}, {"easingType", "EaseInOut"}}},
                               {"duration", 0.4},
                               {"loopType", "RestartFromBeginning"},
                               {"loopCount", 3},
                               {"useAnimationCurve", true},
                               {"animationCurve", {{1.0, 0.0}, {0.0, 0.0}, {0.5, 1.0}}}};
  SerializedTweenSettings s;
  s.Deserialize(engine::Fields(data, "test.json"));
  EXPECT_EQ(s.easing.easingFunction, engine::Ease::Curve::Quadratic);
  EXPECT_FLOAT_EQ(s.duration, 0.4f);
  EXPECT_EQ(s.loopType, engine::LoopType::RestartFromBeginning);
  EXPECT_EQ(s.loopCount, 3);
  ASSERT_TRUE(s.useAnimationCurve);
  // Sorted, the keys are (0, 0), (0.5, 1) and (1, 0). Time 0.25 is half way up the first slope and
  // 0.75 half way down the second, so both give 0.5.
  EXPECT_FLOAT_EQ(s.EvaluateCurve(0.25f), 0.5f);  // keys were sorted by time
  EXPECT_FLOAT_EQ(s.EvaluateCurve(0.75f), 0.5f);
  // Past the last key its value is held; carrying the slope on would give -2.
  EXPECT_FLOAT_EQ(s.EvaluateCurve(2.0f), 0.0f);
}

}  // namespace

namespace {

TEST_F(TweenVisibleTest, ShowOnEnablePlaysTheEntranceEachTimeTheObjectIsShown) {
  TweenVisible* v = MakeVisible("popup", true, nullptr, true);
  v->showOnEnable = true;
  // Lets any entrance from the start-up finish, so the scale of 1 is a settled state before the
  // switch.
  Frames(5);
  EXPECT_FLOAT_EQ(ScaleOf(v), 1.0f);
  v->gameObject().SetActive(false);
  v->gameObject().SetActive(true);
  // Checked without a frame in between: the snap to hidden happens inside SetActive, so the object
  // is not drawn once at full size before its entrance.
  EXPECT_FLOAT_EQ(ScaleOf(v), 0.0f);  // starts from hidden
  Frames(1);
  EXPECT_NEAR(ScaleOf(v), 0.5f, 1e-4f);
  Frames(2);
  EXPECT_FLOAT_EQ(ScaleOf(v), 1.0f);
  EXPECT_TRUE(v->visible());
}

TEST_F(TweenVisibleTest, DeactivatedMidShowItStillPlaysItsEntranceNextTime) {
  // A panel made in the scene active and switched off by the start-up's clearing of screens.
  TweenVisible* v = MakeVisible("popup", true, nullptr, true);
  v->showOnEnable = true;
  int done = 0;
  v->Show([&] { ++done; });  // already visible: answered at once
  v->gameObject().SetActive(false);
  v->gameObject().SetActive(true);  // the entrance starts
  Frames(1);
  v->gameObject().SetActive(false);   // cut short half way
  // Deactivation finishes the entrance at its end value at once. A half-way scale left behind
  // would otherwise be taken for the object's state.
  EXPECT_FLOAT_EQ(ScaleOf(v), 1.0f);  // where it was going
  // Time passes while the object is off, so a tween that had survived the deactivation would show
  // itself in the checks that follow.
  Frames(3);
  v->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(ScaleOf(v), 0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(ScaleOf(v), 1.0f);
  // Nothing is left waiting, and the early Show was answered once and not again by either
  // entrance.
  EXPECT_EQ(v->callbackCount(), 0);
  EXPECT_EQ(done, 1);
}

}  // namespace

namespace {

TEST_F(TweenVisibleTest, TweenStartMovesToAPositionOrScaleAndTurnsByAnAngleOnGameTime) {
  struct Case {
    TransformTweenType type;
    Vec2 value;
    Vec2 position, scale;
    float rotation;
  };
  // Position and scale are absolute targets. Rotation is an angle added to the current one and is
  // read from the x of the value.
  const Case cases[] = {
      {TransformTweenType::POSITION, {3.0f, 0.0f}, {3.0f, 0.0f}, {1.0f, 1.0f}, 30.0f},
      {TransformTweenType::ROTATION, {90.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, 120.0f},  // 30 + 90
      {TransformTweenType::SCALE, {2.0f, 0.5f}, {1.0f, 1.0f}, {2.0f, 0.5f}, 30.0f},
  };
  for (const Case& c : cases) {
    engine::GameObject* go = world.CreateGameObject("mover");
    go->transform().SetLocalPosition({1.0f, 1.0f});
    go->transform().SetLocalRotation(30.0f);
    auto* start = go->AddComponent<TweenStart>();
    // Set after the component is attached but before the first frame, which is when the tween can
    // pick them up.
    start->type = c.type;
    start->transformValue = c.value;
    start->tweenSettings.duration = 0.2f;
    engine::Time::timeScale = 0.0f;  // frozen: it waits
    // Six frames are 0.3 s, longer than the 0.2 s tween, so one that ignored the time scale would
    // have finished here.
    Frames(6);
    EXPECT_EQ(go->transform().localPosition(), (Vec2{1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(go->transform().localRotation(), 30.0f);
    engine::Time::timeScale = 1.0f;
    Frames(5);
    const engine::Transform& t = go->transform();
    EXPECT_NEAR(t.localPosition().x, c.position.x, 1e-4f) << static_cast<int>(c.type);
    EXPECT_NEAR(t.localPosition().y, c.position.y, 1e-4f);
    EXPECT_NEAR(t.localScale().x, c.scale.x, 1e-4f);
    EXPECT_NEAR(t.localScale().y, c.scale.y, 1e-4f);
    EXPECT_NEAR(t.localRotation(), c.rotation, 1e-3f);
    world.Destroy(go);
    // Gives the destruction a frame to take effect before the next case makes its object.
    Frames(1);
  }
}

}  // namespace

namespace {

// A body's turn is relative to where it stands when the tween starts, runs on the physics step
// and answers once; a second turn starts from the first one's end.
TEST(SerializedTweenSettingsTest, PhysicsRotationTurnsABodyByTheAngleFromItsRotationAtTheStart) {
  // No fixture is used here, so the test resets the global time itself, at the start and at the
  // end.
  engine::Time::Reset();
  engine::World world;
  engine::Physics2D physics{world};
  engine::TweenEngine tweens{world};
  engine::GameObject* go = world.CreateGameObject("Wheel");
  go->transform().SetRotation(30.0f);
  auto* body = go->AddComponent<engine::Rigidbody2D>();
  body->SetKinematic(true);
  SerializedTweenSettings turn;
  turn.duration = 0.2f;
  int answers = 0;
  turn.PhysicsRotationTo(
      *body, 90.0f, [&answers] { ++answers; }, 0.0f);
  world.Frame(0.1f, false);
  // The exact midpoint would be 30 + 45 = 75 degrees. The bounds are wide because the turn
  // advances on physics steps, which need not line up with the frame.
  EXPECT_GT(body->rotation(), 40.0f);
  EXPECT_LT(body->rotation(), 110.0f);
  // Far past the end of the turn, so a callback that ran again would raise the count above 1.
  for (int i = 0; i < 10; ++i) world.Frame(0.05f, false);
  EXPECT_NEAR(body->rotation(), 120.0f, 0.01f);
  EXPECT_NEAR(go->transform().rotation(), 120.0f, 0.01f);
  EXPECT_EQ(answers, 1);

  // Relative to the 120 degrees reached above, so it ends at 120 - 45 = 75. A null callback is
  // accepted.
  turn.PhysicsRotationTo(*body, -45.0f, nullptr, 0.0f);
  for (int i = 0; i < 10; ++i) world.Frame(0.05f, false);
  EXPECT_NEAR(body->rotation(), 75.0f, 0.01f);
  // Locals are destroyed in reverse order, the world last. Clearing it here removes the objects
  // while the physics and the tween engine still exist.
  world.Clear();
  engine::Time::Reset();
}

}  // namespace

namespace {

// Material items: a sprite's "_Color" faded through its material, the interrupted-halfway rule,
// and the override materials swapped in for the transition and at each end.
struct MaterialTweenTest : ::testing::Test {
  void SetUp() override { engine::Time::Reset(); }
  void TearDown() override {
    // Empties the world while the tween engine, which is destroyed before it, is still alive.
    world.Clear();
    engine::Time::Reset();
  }
  void Frames(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) world.Frame(dt, false);
  }
  // Linear easing makes the share of time equal to the share of the way, so the expected values
  // can be worked out by hand.
  static SerializedTweenSettings Linear(float seconds) {
    SerializedTweenSettings s;
    s.easing = SerializedEasing(engine::Ease::Curve::Linear, engine::Ease::Mode::In);
    s.duration = seconds;
    return s;
  }
  /// A sprite with a material item and its TweenVisible, hidden by default.
  TweenVisible* Make(const TweenVisibleMaterialSettings& settings) {
    // Built dormant so that material, settings and TweenVisible are all in place before Awaken
    // runs their start-up. The fixture's pointers follow the latest object made.
    engine::GameObject* go = world.CreateDormant("Glow");
    renderer = go->AddComponent<engine::SpriteRenderer>();
    auto base = std::make_shared<engine::Material>();
    base->SetName("glow");
    base->SetColor(engine::Material::kColor, engine::Color::White());
    renderer->SetMaterial(base);
    item = go->AddComponent<TweenVisibleMaterial>();
    item->settings = settings;
    visible = go->AddComponent<TweenVisible>();
    world.Awaken(*go);
    return visible;
  }
  // Asks the renderer for its material each time, since the item may have put another one in place
  // of the one made above.
  float Alpha() const { return renderer->material()->GetColor(engine::Material::kColor).a; }

  engine::World world;
  engine::TweenEngine tweens{world};
  engine::SpriteRenderer* renderer = nullptr;
  TweenVisibleMaterial* item = nullptr;
  TweenVisible* visible = nullptr;
};

TEST_F(MaterialTweenTest, AHideAfterAnInterruptedShowStartsFromTheValueReachedAndOnlyItsCallbackArrives) {
  TweenVisibleMaterialSettings s;
  s.type = MaterialTweenType::COLOR;
  s.shownColor = {1.0f, 0.9f, 0.6f, 1.0f};
  s.hiddenColor = {1.0f, 0.9f, 0.6f, 0.0f};
  s.showSettings = Linear(1.0f);
  s.hideSettings = Linear(1.0f);
  Make(s);
  Frames(1);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "snapped to hidden at start";
  EXPECT_FLOAT_EQ(renderer->drawColor().a, 0.0f) << "the sprite is drawn with the material's colour";

  int shown = 0, hidden = 0;
  visible->Show([&shown] { ++shown; });
  // Ten frames are 0.5 s of the 1 s show.
  Frames(10);  // half of the show
  const float reached = Alpha();
  EXPECT_NEAR(reached, 0.5f, 0.08f);
  visible->Hide([&hidden] { ++hidden; });
  // From about 0.5 one frame of the 1 s hide takes off about 0.025. Starting from the shown colour
  // would give about 0.95 and fail the first check.
  Frames(1);
  EXPECT_LT(Alpha(), reached) << "the hide starts where the show was, not from the shown colour";
  EXPECT_GT(Alpha(), reached - 0.1f);
  Frames(30);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(visible->gameObject().activeSelf());

  // Not interrupted, a show starts from the hidden colour whatever the material holds.
  visible->gameObject().SetActive(true);
  renderer->material()->SetColor(engine::Material::kColor, {1, 1, 1, 0.8f});
  visible->Show();
  // From alpha 0 one frame of 1 s gives about 0.05. A start from the 0.8 set above could not fall
  // below 0.2.
  Frames(1);
  EXPECT_LT(Alpha(), 0.2f);
}

// "renderers" names objects from the scene root; one without a sprite renderer is reported and
// left out, and the others fade together.
TEST_F(MaterialTweenTest, RenderersNamedFromTheSceneRootFadeAndOneWithoutASpriteIsReportedAndLeftOut) {
  engine::GameObject* lamps = world.CreateGameObject("Lamps");
  std::vector<engine::SpriteRenderer*> sprites;
  for (const char* name : {"A", "B"}) {
    engine::GameObject* lamp = world.CreateGameObject(name);
    lamp->transform().SetParent(&lamps->transform(), false);
    sprites.push_back(lamp->AddComponent<engine::SpriteRenderer>());
    auto m = std::make_shared<engine::Material>();
    m->SetColor(engine::Material::kColor, engine::Color::White());
    sprites.back()->SetMaterial(m);
  }
  // Exists but has no sprite renderer, so its path resolves and the miss comes from the component.
  world.CreateGameObject("Post")->transform().SetParent(&lamps->transform(), false);
  engine::GameObject* go = world.CreateDormant("Glow");
  item = go->AddComponent<TweenVisibleMaterial>();
  // The miss count is static, so it is cleared to count this test's misses alone.
  engine::SceneRefBase::ResetMissCount();
  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  engine::Templates::Deserialize(
      *item, engine::Fields(nlohmann::json{{"renderers", {"Lamps/A", "Lamps/Post", "Lamps/B"}}}, "UI/Glow.json"));
  item->settings.type = MaterialTweenType::COLOR;
  item->settings.shownColor = {1, 1, 1, 1};
  item->settings.hiddenColor = {1, 1, 1, 0};
  item->settings.showSettings = Linear(0.5f);
  visible = go->AddComponent<TweenVisible>();
  world.Awaken(*go);
  engine::Log::SetCapture(false);
  // Compares pointers in order: the valid names keep their order from the data once Post is
  // dropped.
  EXPECT_EQ(item->renderers, sprites);
  EXPECT_EQ(engine::SceneRefBase::MissCount(), 1);
  bool named = false;
  for (const std::string& line : engine::Log::Captured())
    named |= line.find("key 'renderers': 'Lamps/Post'") != std::string::npos;
  EXPECT_TRUE(named);
  Frames(1);
  visible->Show();
  // 0.75 s, past the 0.5 s show, so each lamp's own material must have reached full alpha.
  Frames(15);
  for (engine::SpriteRenderer* r : sprites) EXPECT_FLOAT_EQ(r->material()->GetColor(engine::Material::kColor).a, 1.0f);
}

TEST_F(MaterialTweenTest, OverrideMaterialsAreSwappedInForTheTransitionAndEachEndAndTakeTheFloat) {
  TweenVisibleMaterialSettings s;
  s.type = MaterialTweenType::FLOAT;
  s.valueName = "_Glow";
  s.shownFloat = 2.0f;
  s.hiddenFloat = 0.5f;
  s.showSettings = Linear(0.5f);
  s.hideSettings = Linear(0.5f);
  for (auto [slot, name] :
       {std::pair{&s.shownOverrideMaterial, "shown"}, std::pair{&s.hiddenOverrideMaterial, "hidden"},
        std::pair{&s.transitionOverrideMaterial, "transition"}}) {
    // A separate material per slot, named after it, so the name on the renderer tells which slot
    // is in use.
    auto m = std::make_shared<engine::Material>();
    m->SetName(name);
    *slot = m;
  }
  Make(s);
  Frames(1);
  EXPECT_EQ(renderer->material()->name(), "hidden");
  EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Glow"), 0.5f);
  visible->Show();
  // 0.25 s of 0.5 s, about half way between 0.5 and 2. The value is written to the transition
  // material while that one is on the renderer.
  Frames(5);
  EXPECT_EQ(renderer->material()->name(), "transition");
  const float mid = renderer->material()->GetFloat("_Glow");
  EXPECT_GT(mid, 0.5f);
  EXPECT_LT(mid, 2.0f);
  Frames(10);
  EXPECT_EQ(renderer->material()->name(), "shown");
  // The settings share these materials by pointer, so a value written to the original would be
  // visible here.
  EXPECT_EQ(s.shownOverrideMaterial->GetFloat("_Glow"), 0.0f) << "the item works on its own copies";
  // Takes effect without a frame or a transition: the hidden material and its value are in place
  // on return.
  visible->SetVisible(false);
  EXPECT_EQ(renderer->material()->name(), "hidden");
  EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Glow"), 0.5f);
}

TEST(TweenVisibleMaterialSettingsTest, DataFormReadsKindValuesAndMaterials) {
  const nlohmann::json data = {{"type", "FLOAT"},
                               {"valueName", "_Glow"},
                               {"shownFloat", 1.5},
                               {"hiddenFloat", 0.25},
                               {"transitionOverrideMaterial", {{"name", "fade"}, {"floats", {{"_Glow", 0.75}}}}},
                               {"showSettings", {{"duration", 0.4}}}};
  TweenVisibleMaterialSettings s;
  s.Deserialize(engine::Fields(data, "test.json"));
  EXPECT_EQ(s.type, MaterialTweenType::FLOAT);
  EXPECT_EQ(s.valueName, "_Glow");
  EXPECT_FLOAT_EQ(s.shownFloat, 1.5f);
  EXPECT_FLOAT_EQ(s.hiddenFloat, 0.25f);
  ASSERT_NE(s.transitionOverrideMaterial, nullptr);
  EXPECT_EQ(s.transitionOverrideMaterial->name(), "fade");
  EXPECT_FLOAT_EQ(s.transitionOverrideMaterial->GetFloat("_Glow"), 0.75f);
  // A material missing from the data stays null, which is distinct from an empty one.
  EXPECT_EQ(s.shownOverrideMaterial, nullptr);
  EXPECT_FLOAT_EQ(s.showSettings.duration, 0.4f);
}

}  // namespace
