/*
 * Feeds made-up touches and keys into Input, runs world frames, and checks which buttons click,
 * which messages are sent and which control has the key focus. Each input helper works in the same
 * order: begin an input frame, feed the event, then run the world so that its components see it.
 * UIEvents supplies an empty screen with an event system, and KeyFocus builds a menu on top of it
 * for the keyboard tests. Input, Screen and the key navigation keep static state, so the fixtures
 * set it up again for each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIEventSystem.h"

namespace {
using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// A 200 x 100 screen, an event system, and helpers to place images and buttons and to touch.
struct UIEvents : ::testing::Test {
  World world;
  void SetUp() override {
    // Time, input and screen size are shared by the whole process, so values left by an earlier
    // test must not carry over.
    Time::Reset();
    Input::Reset();
    Screen::SetSize(200, 100);
    world.CreateGameObject("EventSystem")->AddComponent<UIEventSystem>();
  }
  void TearDown() override {
    world.Clear();
    Input::Reset();
  }

  Canvas* AddCanvas(const std::string& name, int order) {
    auto* c = world.CreateGameObject(name)->AddComponent<Canvas>();
    c->SetSortingOrder(order);
    return c;
  }
  // A size x size image centred at (x, y) in screen pixels.
  Image* AddImage(const std::string& name, Transform* parent, float x, float y, float size = 40) {
    GameObject* go = world.CreateGameObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // With both anchors on the parent's lower-left corner, the size delta is the size itself and
    // the position counts from that corner. Positions are screen pixels as long as the parent
    // covers the screen from (0, 0), as a canvas does.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetSizeDelta({size, size});
    rt->SetAnchoredPosition({x, y});
    return go->AddComponent<Image>();
  }
  // The button keeps the raw pointer to the counter, so the counter must live for as long as the
  // button can be clicked.
  Button* AddButton(const std::string& name, Transform* parent, float x, float y, int* clicks) {
    Image* img = AddImage(name, parent, x, y);
    // Added after the image, on the same object; a test below relies on the button then having a
    // target graphic.
    auto* b = img->gameObject().AddComponent<Button>();
    b->AddListener([clicks] { ++*clicks; });
    return b;
  }
  // One phase per frame: a press and its release are seen in separate frames, and the world runs
  // after the event has been fed.
  void Touch(TouchPhase phase, Vec2 p, int finger = 0) {
    Input::BeginFrame();
    Input::FeedTouch(finger, phase, p);
    world.Frame(kFrame);
  }
  void Tap(Vec2 p) {
    Touch(TouchPhase::Began, p);
    Touch(TouchPhase::Ended, p);
  }
};

TEST_F(UIEvents, TheTopMostButtonTakesTheClick) {
  Canvas* c = AddCanvas("Canvas", 0);
  int under = 0, over = 0;
  // This one covers x 80..120 and the next 90..130, so a tap at 105 is on both and a tap at 85 is
  // on this one alone.
  AddButton("under", &c->transform(), 100, 50, &under);
  AddButton("over", &c->transform(), 110, 50, &over);  // later sibling: on top where they overlap
  Tap({105, 50});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  Tap({85, 50});  // only the lower one is there
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);
}

TEST_F(UIEvents, ALaterSortingOrderCanvasIsOnTopWhateverTheCreationOrder) {
  Canvas* top = AddCanvas("Top", 5);
  Canvas* bottom = AddCanvas("Bottom", 0);
  int onTop = 0, below = 0;
  AddButton("a", &top->transform(), 100, 50, &onTop);
  AddButton("b", &bottom->transform(), 100, 50, &below);
  Tap({100, 50});
  EXPECT_EQ(onTop, 1);
  EXPECT_EQ(below, 0);
  // Once the upper canvas is inactive, the same tap reaches the button beneath it.
  top->gameObject().SetActive(false);
  Tap({100, 50});
  EXPECT_EQ(below, 1);
}

TEST_F(UIEvents, WhatCoversAButtonDecidesWhetherItCanBeClicked) {
  Canvas* c = AddCanvas("Canvas", 0);
  int clicks = 0;
  AddButton("button", &c->transform(), 100, 50, &clicks);
  // The same 40 x 40 square as the button but a later sibling, so it hides the button completely.
  Image* cover = AddImage("cover", &c->transform(), 100, 50);
  Tap({100, 50});
  EXPECT_EQ(clicks, 0) << "an image on top takes the touch";
  cover->SetRaycastTarget(false);
  Tap({100, 50});
  EXPECT_EQ(clicks, 1) << "an image that is not a raycast target lets it through";
  cover->SetRaycastTarget(true);
  int coverClicks = 0;
  auto* coverButton = cover->gameObject().AddComponent<Button>();
  coverButton->AddListener([&] { ++coverClicks; });
  // Being disabled stops a button's own click but does not make it transparent to touches.
  coverButton->SetInteractable(false);
  Tap({100, 50});
  EXPECT_EQ(clicks, 1) << "a disabled button on top still covers the one below";
  EXPECT_EQ(coverClicks, 0);
  cover->gameObject().SetActive(false);
  Tap({100, 50});
  // Two in all: one from the tap through the non-target image, one now that the cover is inactive.
  EXPECT_EQ(clicks, 2);
}

TEST_F(UIEvents, AClickNeedsTheTouchToBeginAndEndOnTheButton) {
  Canvas* c = AddCanvas("Canvas", 0);
  int clicks = 0;
  Button* b = AddButton("button", &c->transform(), 100, 50, &clicks);
  auto* graphic = b->targetGraphic();
  // The graphic is dereferenced below, so the test has to end here if it is null.
  ASSERT_NE(graphic, nullptr);

  Touch(TouchPhase::Began, {100, 50});
  EXPECT_TRUE(b->pressed());
  // Compared with white, the untinted state, so that the check does not depend on which pressed
  // colour is in use.
  EXPECT_NE(graphic->tint(), Color::White());
  Touch(TouchPhase::Moved, {10, 10});
  EXPECT_FALSE(b->pressed()) << "the pressed look follows the finger";
  Touch(TouchPhase::Ended, {10, 10});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(graphic->tint(), Color::White());

  Touch(TouchPhase::Began, {10, 10});
  Touch(TouchPhase::Moved, {100, 50});
  Touch(TouchPhase::Ended, {100, 50});
  EXPECT_EQ(clicks, 0) << "a touch that began elsewhere does not click";

  Touch(TouchPhase::Began, {100, 50});
  Touch(TouchPhase::Moved, {10, 10});
  // A different point from the first press but still on the button, which covers x 80..120 and y
  // 30..70: the release has to hit the button, not the same spot.
  Touch(TouchPhase::Moved, {105, 55});
  Touch(TouchPhase::Ended, {105, 55});
  EXPECT_EQ(clicks, 1) << "leaving and coming back still clicks";

  // The cancel comes right over the button, where an ordinary end would have clicked.
  Touch(TouchPhase::Began, {100, 50});
  Touch(TouchPhase::Canceled, {100, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIEvents, ListenersCanRemoveThemselvesWhileBeingCalled) {
  Canvas* c = AddCanvas("Canvas", 0);
  int clicks = 0, once = 0;
  Button* b = AddButton("button", &c->transform(), 100, 50, &clicks);
  // Declared before the lambda because the lambda captures it by reference; the real id is stored
  // before any tap can call the listener.
  Button::ListenerId id = 0;
  id = b->AddListener([&] {
    ++once;
    b->RemoveListener(id);
  });
  Tap({100, 50});
  Tap({100, 50});
  // The counting listener must run on both taps, although another listener was removed during the
  // first one. It is also the one left at the end.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(b->listenerCount(), 1u);
}

TEST_F(UIEvents, PointerOverUIAndFindingObjectsByName) {
  Canvas* c = AddCanvas("Canvas", 0);
  AddImage("panel", &c->transform(), 50, 50);
  Image* hidden = AddImage("hidden", &c->transform(), 150, 50);
  hidden->gameObject().SetActive(false);
  // No frame has run yet, so the answer has to come from the objects as they stand now. The last
  // point is inside the canvas but on no image, which shows that a canvas alone does not count as
  // UI.
  EXPECT_TRUE(UIEventSystem::IsPointerOverUI({50, 50}));
  EXPECT_FALSE(UIEventSystem::IsPointerOverUI({150, 50}));
  EXPECT_FALSE(UIEventSystem::IsPointerOverUI({100, 90}));

  // Either the bare name or the path from the root finds the object. An inactive object gives an
  // empty result, just as an unknown name does.
  auto centre = UIEventSystem::ScreenCentreOf(world, "panel");
  ASSERT_TRUE(centre);
  EXPECT_EQ(*centre, (Vec2{50, 50}));
  centre = UIEventSystem::ScreenCentreOf(world, "Canvas/panel");
  ASSERT_TRUE(centre);
  EXPECT_EQ(*centre, (Vec2{50, 50}));
  EXPECT_FALSE(UIEventSystem::ScreenCentreOf(world, "hidden"));
  EXPECT_FALSE(UIEventSystem::ScreenCentreOf(world, "nothing"));
}

struct MessageLog : Component {
  // Static because the components are made from JSON by the registry, which leaves no chance to
  // hand each one a pointer. It must be set before any message arrives, since OnMessage does not
  // check it.
  static inline std::vector<std::string>* log = nullptr;
  void OnMessage(std::string_view m) override { log->push_back(gameObject().name() + ":" + std::string(m)); }
};

TEST_F(UIEvents, TemplateButtonsSendTheirBoundMessages) {
  // The template names component types by string, so they have to be registered before it is
  // instantiated.
  RegisterUIComponents();
  ComponentRegistry::Register<MessageLog>("UIEventTestMessageLog");
  std::vector<std::string> log;
  MessageLog::log = &log;
  // The button is 60 x 30 in the middle of the 200 x 100 screen, so it covers x 70..130 and y
  // 35..65. Its four bindings are: no target, which means its own object; a target that exists; a
  // path that leads nowhere; and one without a message, which is reported at loading under index
  // 3, counting from 0.
  const auto scene = nlohmann::json::parse(R"({
    "name": "Menu",
    "components": [{"type": "Canvas", "sortingOrder": 1}, {"type": "UIEventTestMessageLog"}],
    "children": [{
      "name": "Play",
      "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [60, 30]},
        {"type": "Image", "color": [1, 0, 0, 1]},
        {"type": "UIEventTestMessageLog"},
        {"type": "Button", "onClick": [{"message": "Pressed"}, {"target": "Menu", "message": "PlayMission"},
                                       {"target": "Menu/Nowhere", "message": "Lost"}, {"target": "Menu"}]}
      ]}]})");
  // Capturing must begin before the template is instantiated, because the bad binding is reported
  // then.
  Log::SetCapture(true);
  Log::ClearCaptured();
  ASSERT_NE(Templates::InstantiateJson(world, scene, "menu.json"), nullptr);
  int badBindings = 0;
  for (const auto& line : Log::Captured())
    if (line.find("menu.json") != std::string::npos && line.find("onClick[3].message") != std::string::npos)
      ++badBindings;
  EXPECT_EQ(badBindings, 1);
  Tap({100, 50});
  Log::SetCapture(false);
  // Messages arrive in the order of the bindings; the one with the unknown target reaches nobody.
  const std::vector<std::string> want = {"Play:Pressed", "Menu:PlayMission"};
  EXPECT_EQ(log, want);
  // The vector is local to this test, so the static pointer must not outlive it.
  MessageLog::log = nullptr;
}

}  // namespace

namespace {
using namespace engine;

// A menu of a 400 x 300 screen whose root has a KeyNavigation: a chest, a disabled slot, a wide
// endless button beside them, a faded-out button beyond, and a row of small buttons below.
struct KeyFocus : UIEvents {
  Transform* menu = nullptr;
  int clicks = 0;
  void SetUp() override {
    // The base goes first because it sets a 200 x 100 screen, which the larger size below has to
    // replace.
    UIEvents::SetUp();
    // The navigation keeps state outside the world, so clearing the world would not be enough; it
    // is reset at both ends of a test.
    KeyNavigation::ResetProcessState();
    Screen::SetSize(400, 300);
    Canvas* c = AddCanvas("Canvas", 0);
    GameObject* root = world.CreateGameObject("Menu", &c->transform());
    auto* whole = root->AddComponent<RectTransform>();
    // Anchors from corner to corner with no size delta make the root fill the canvas, so the
    // positions given to Add are screen pixels.
    whole->SetAnchorMin({0, 0});
    whole->SetAnchorMax({1, 1});
    whole->SetSizeDelta({0, 0});
    root->AddComponent<KeyNavigation>();
    menu = &root->transform();
    // The upper row is centred on y 150 and the lower one on y 40. In x, Chest covers 40..100,
    // Endless 160..300, Settings 62..102 and SignIn 140..260, so Chest stands over Settings and
    // Endless over SignIn.
    Add("Chest", 70, 150, 60, 60);
    Add("Empty", 130, 150, 40, 40)->SetInteractable(false);
    Add("Endless", 230, 150, 140, 40);
    // Zero alpha alone takes this button out of the navigation; it stays active and interactable.
    Add("Faded", 350, 150, 40, 40)->targetGraphic()->SetColor({1, 1, 1, 0});
    Add("Settings", 82, 40, 40, 40);
    Add("SignIn", 200, 40, 120, 40);
  }
  void TearDown() override {
    KeyNavigation::ResetProcessState();
    UIEvents::TearDown();
  }
  Button* Add(const std::string& name, float x, float y, float w, float h) {
    GameObject* go = world.CreateGameObject(name, menu);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    // All the buttons share one counter, so it tells how many presses happened, not where; tests
    // use At() for the place.
    b->AddListener([this] { ++clicks; });
    return b;
  }
  // Press and release take a frame each, so the key is up again on return and a second call counts
  // as a new press.
  void Key(SDL_Scancode key) {
    Input::BeginFrame();
    Input::FeedKey(key, true);
    world.Frame(kFrame);
    Input::BeginFrame();
    Input::FeedKey(key, false);
    world.Frame(kFrame);
  }
  // Gives an empty string while no mark is shown or nothing can take the focus.
  std::string At() const { return KeyNavigation::FocusedPath(world); }
};

TEST_F(KeyFocus, ArrowsGoAlongRowsAndColumnsAndSkipWhatCannotBePressed) {
  world.Frame(kFrame);
  EXPECT_EQ(At(), "") << "no mark before a key";
  Key(SDL_SCANCODE_RIGHT);  // shows the mark, on the first control in reading order
  EXPECT_EQ(At(), "Menu/Chest");
  // The steps depend on each other: each one starts from where the last one ended.
  const struct {
    SDL_Scancode key;
    const char* to;
  } walk[] = {
      {SDL_SCANCODE_RIGHT, "Menu/Endless"},  // over the disabled slot, not down to the row below
      {SDL_SCANCODE_RIGHT, "Menu/Endless"},  // the faded button is not there
      {SDL_SCANCODE_DOWN, "Menu/SignIn"},    // the one below it, not the nearer corner
      {SDL_SCANCODE_LEFT, "Menu/Settings"}, {SDL_SCANCODE_UP, "Menu/Chest"},
  };
  for (const auto& step : walk) {
    Key(step.key);
    EXPECT_EQ(At(), step.to) << SDL_GetScancodeName(step.key);
  }
  EXPECT_EQ(clicks, 0) << "moving presses nothing";
  EXPECT_FALSE(Input::GetKey(SDL_SCANCODE_RIGHT)) << "the arrows were the menu's";
}

TEST_F(KeyFocus, EnterPressesTheControlInFocusOnceTheMarkShowsAndATouchHidesTheMark) {
  world.Frame(kFrame);
  Key(SDL_SCANCODE_RETURN);  // shows the mark only
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(At(), "Menu/Chest");
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(clicks, 1);
  // The point is the middle of SignIn. The tap clicks it and also makes it the place where the
  // mark will come back.
  Touch(TouchPhase::Began, {200, 40});
  Touch(TouchPhase::Ended, {200, 40});
  EXPECT_EQ(clicks, 2) << "the tap pressed the sign-in";
  EXPECT_EQ(At(), "") << "the mark hides at a touch";
  Key(SDL_SCANCODE_RETURN);  // shows it again, on what was touched, without pressing it
  EXPECT_EQ(At(), "Menu/SignIn");
  EXPECT_EQ(clicks, 2);
  // A pop-up over the menu (a later canvas, all of it a blocker) leaves nothing to focus.
  Canvas* popup = AddCanvas("Popup", 1);
  // The 400-pixel square around (200, 150) covers x 0..400 and y -50..350, which is the whole
  // screen.
  AddImage("Blocker", &popup->transform(), 200, 150, 400);
  Key(SDL_SCANCODE_LEFT);
  EXPECT_EQ(At(), "");
  // Enter must not press the control that had the focus before the pop-up covered it.
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(clicks, 2);
}

}  // namespace

namespace {
using namespace engine;

// A screen's first control still sliding in (here: faded) when the mark shows: the mark starts
// elsewhere and goes to it once it is there, unless the player has moved meanwhile.
TEST_F(KeyFocus, TheMarkGoesToTheScreensFirstControlOnceItHasSlidIn) {
  // The named first control has zero alpha from SetUp, so it cannot take the mark yet.
  menu->gameObject().GetComponent<KeyNavigation>()->first = "Faded";
  Button* faded = menu->Find("Faded")->gameObject().GetComponent<Button>();
  world.Frame(kFrame);
  // The first key just shows the mark, whichever key it is, so this does not count as a move by
  // the player.
  Key(SDL_SCANCODE_DOWN);
  EXPECT_EQ(At(), "Menu/Chest");
  faded->targetGraphic()->SetColor({1, 1, 1, 1});
  world.Frame(kFrame);
  EXPECT_EQ(At(), "Menu/Faded");
  // Nothing lies straight below Faded, so the mark goes to SignIn, the nearer of the two in the
  // lower row. This move is what makes the choice the player's.
  Key(SDL_SCANCODE_DOWN);
  EXPECT_EQ(At(), "Menu/SignIn");
  // The first control goes away and comes back, which moved the mark earlier; after the player's
  // own move it must not.
  faded->targetGraphic()->SetColor({1, 1, 1, 0});
  world.Frame(kFrame);
  faded->targetGraphic()->SetColor({1, 1, 1, 1});
  world.Frame(kFrame);
  EXPECT_EQ(At(), "Menu/SignIn") << "the player's choice stays";
}

}  // namespace
