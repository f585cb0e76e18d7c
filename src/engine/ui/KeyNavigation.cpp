#include "engine/ui/KeyNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <tuple>

#include "engine/assets/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SubmitButton.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {
namespace {

constexpr size_t kTrailLength = 200;
// Below this a control counts as faded out (a tween hiding it, a disabled look is far above).
constexpr float kVisibleAlpha = 0.25f;

struct State {
  const World* world = nullptr;
  ObjectId focus;
  bool shown = false;
  InputDevice device = InputDevice::None;  // what showed or moved the mark last
  bool byDefault = false;                  // the focus is its screen's start, not the player's choice
  std::vector<const void*> holds;
  std::vector<std::string> trail;
  // Both kept to reuse their room from frame to frame: a screen shown between two runs (the
  // bench's) allocates nothing.
  std::vector<Button*> candidates;
  std::vector<Button*> scratch;
  State() {
    candidates.reserve(64);
    scratch.reserve(64);
  }
};

State& S() {
  static State s;
  return s;
}

std::vector<KeyNavigation*>& Enabled() {
  static std::vector<KeyNavigation*> list;
  return list;
}

Rect RectOf(const Button& b) { return RectTransform::FrameOf(b.transform()).rect; }

bool Drawn(const Transform& node) {
  const GameObject& go = node.gameObject();
  if (!go.activeSelf() || go.destroyed()) return false;
  for (const auto& c : go.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->drawColor().a >= kVisibleAlpha) return true;
  for (const Transform* child : node.children())
    if (Drawn(*child)) return true;
  return false;
}

bool Focusable(const World& world, Button& b) {
  if (!b.isActiveAndEnabled() || !b.interactable()) return false;
  const Rect r = RectOf(b);
  if (r.w < 4.0f || r.h < 4.0f) return false;
  const Vec2 c = r.Center();
  if (c.x < 0.0f || c.y < 0.0f || c.x > static_cast<float>(Screen::width()) ||
      c.y > static_cast<float>(Screen::height()))
    return false;
  return Drawn(b.transform()) && UIEventSystem::ButtonAt(world, c) == &b;
}

void CollectBelow(const World& world, Transform& node, std::vector<Button*>& out) {
  GameObject& go = node.gameObject();
  if (!go.activeSelf() || go.destroyed()) return;
  if (Button* b = go.GetComponent<Button>();
      b && Focusable(world, *b) && std::find(out.begin(), out.end(), b) == out.end())
    out.push_back(b);
  for (Transform* child : node.children()) CollectBelow(world, *child, out);
}

bool Contains(const std::vector<Button*>& list, const Button* b) {
  return b && std::find(list.begin(), list.end(), b) != list.end();
}

Button* Resolve(const World& world, ObjectId id) {
  if (!id.valid()) return nullptr;
  GameObject* go = world.Get(id);
  return go && !go->destroyed() ? go->GetComponent<Button>() : nullptr;
}

// Reading order: rows from the top of the screen (bottom-left origin, so the larger y first),
// then from the left; controls whose centres lie within a few pixels count as one row.
bool ReadsBefore(const Button* a, const Button* b) {
  const Vec2 ca = RectOf(*a).Center(), cb = RectOf(*b).Center();
  if (std::fabs(ca.y - cb.y) > 8.0f) return ca.y > cb.y;
  return ca.x < cb.x;
}

Button* FirstInReadingOrder(const std::vector<Button*>& list) {
  Button* best = nullptr;
  for (Button* b : list)
    if (!best || ReadsBefore(b, best)) best = b;
  return best;
}

// The Button of the object at a '/' path below `root`, or nullptr.
Button* FindBelow(const Transform& root, std::string_view path) {
  const Transform* node = &root;
  while (node && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (const Transform* child : node->children())
      if (child->gameObject().name() == name) {
        next = child;
        break;
      }
    node = next;
  }
  return node ? node->gameObject().GetComponent<Button>() : nullptr;
}

bool Below(const Transform& node, const Transform& root) {
  for (const Transform* t = &node; t; t = t->parent())
    if (t == &root) return true;
  return false;
}

// The control a screen starts on, in its top-most screen or pop-up (a bar beside the screens,
// "aside", only when nothing else has controls): the one focused there last (back from the
// upgrades on the upgrades' button), else its "first", else its main button, else its first
// control in reading order.
Button* DefaultFocus(const World& world, const std::vector<Button*>& candidates) {
  const auto& scopes = Enabled();
  std::vector<Button*>& mine = S().scratch;
  for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
    const KeyNavigation* scope = *it;
    if (&scope->world() != &world || !scope->isActiveAndEnabled() || scope->aside) continue;
    mine.clear();
    for (Button* b : candidates)
      if (Below(b->transform(), scope->transform())) mine.push_back(b);
    if (mine.empty()) continue;
    if (Button* b = Resolve(world, scope->lastFocus()); Contains(mine, b)) return b;
    if (!scope->first.empty())
      if (Button* b = FindBelow(scope->transform(), scope->first); Contains(mine, b)) return b;
    for (Button* b : mine)
      if (b->GetComponent<SubmitButton>()) return b;
    return FirstInReadingOrder(mine);
  }
  return FirstInReadingOrder(candidates);
}

// The nearest control in a direction. It must lie that way: its far edge beyond the focused
// one's and its near edge past the focused one's near edge. Those in the focused one's beam (that
// overlap it across the way: the same row going left or right, the same column going up or
// down) come first; among each, the one nearest along the way, then nearest across it.
Button* Neighbour(const Button& from, Vec2 dir, const std::vector<Button*>& candidates) {
  const Rect f = RectOf(from);
  const bool horizontal = dir.x != 0.0f;
  // Edges along the way, as seen going that way: near (behind) and far (ahead).
  auto along = [&](const Rect& r, bool farEdge) {
    const float lo = horizontal ? r.x : r.y, hi = horizontal ? r.x + r.w : r.y + r.h;
    const bool forward = (horizontal ? dir.x : dir.y) > 0.0f;
    return forward ? (farEdge ? hi : lo) : -(farEdge ? lo : hi);
  };
  auto across = [&](const Rect& r) { return horizontal ? std::pair{r.y, r.y + r.h} : std::pair{r.x, r.x + r.w}; };
  const auto [fa, fb] = across(f);
  Button* best = nullptr;
  bool bestInBeam = false;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : candidates) {
    if (b == &from) continue;
    const Rect r = RectOf(*b);
    if (!(along(r, true) > along(f, true) && along(r, false) > along(f, false))) continue;
    const auto [ra, rb] = across(r);
    const bool inBeam = ra < fb && fa < rb;
    const float major = std::max(0.0f, along(r, false) - along(f, true));
    const float minor = std::fabs((ra + rb) * 0.5f - (fa + fb) * 0.5f);
    const float score = 13.0f * major * major + minor * minor;
    if ((inBeam && !bestInBeam) || (inBeam == bestInBeam && score < bestScore)) {
      best = b;
      bestInBeam = inBeam;
      bestScore = score;
    }
  }
  return best;
}

std::string PathOf(const GameObject& go) {
  std::string p = go.name();
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>()) break;
    p = t->gameObject().name() + "/" + p;
  }
  return p;
}

// The trail of reports: each control the mark went to, once in a row.
void Record(const Button& b) {
  State& s = S();
  std::string path = PathOf(b.gameObject());
  if (!s.trail.empty() && s.trail.back() == path) return;
  if (s.trail.size() >= kTrailLength) s.trail.erase(s.trail.begin());
  s.trail.push_back(std::move(path));
}

// `shown`: the mark is on it (a touch on a button during play records nor allocates anything).
// `chosen`: the player moved or pressed there, so its screen starts there when shown again; a
// screen's own start is not (it may move while the screen's parts slide in).
void SetFocus(Button* b, bool shown = true, bool chosen = true) {
  State& s = S();
  const ObjectId id = b ? b->gameObject().id() : ObjectId{};
  s.byDefault = !chosen;
  const bool moved = id != s.focus;
  s.focus = id;
  if (!b) return;
  if (chosen)
    for (const Transform* t = &b->transform(); t; t = t->parent())
      if (KeyNavigation* scope = t->gameObject().GetComponent<KeyNavigation>()) {
        scope->RememberFocus(id);
        break;
      }
  if (moved && shown) Record(*b);
}

bool TakeKey(SDL_Scancode key) {
  if (!Input::GetKeyDown(key)) return false;
  Input::TakeKeyForUi(key);
  return true;
}

bool TakeButton(const char* name) {
  if (!Input::GetButtonDown(name)) return false;
  Input::TakeButtonForUi(name);
  return true;
}

}  // namespace

void KeyNavigation::Deserialize(const Fields& fields) {
  fields.Get("first", first);
  fields.Get("aside", aside);
}

void KeyNavigation::OnEnable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.push_back(this);  // the latest screen or pop-up last
}

void KeyNavigation::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void KeyNavigation::Collect(World& world, std::vector<Button*>& out) {
  out.clear();
  for (KeyNavigation* scope : Enabled())
    if (&scope->world() == &world && scope->isActiveAndEnabled()) CollectBelow(world, scope->transform(), out);
}

void KeyNavigation::ProcessKeys(World& world) {
  State& s = S();
  if (s.world != &world) {
    s.world = &world;
    s.focus = {};
  }
  if (!s.holds.empty()) return;
  const bool wasShown = s.shown;
  if (Input::FirstKeyDown() != SDL_SCANCODE_UNKNOWN) {
    s.shown = true;
    s.device = InputDevice::Keyboard;
  } else if (!Input::FirstButtonDown().empty()) {
    s.shown = true;
    s.device = InputDevice::Gamepad;
  }

  std::vector<Button*>& candidates = s.candidates;
  Collect(world, candidates);
  if (candidates.empty()) {  // no menu, or one under a pop-up of its own: the keys are the game's
    s.focus = {};
    return;
  }

  Input::TakeButtonAsBack("B");
  Button* current = Resolve(world, s.focus);
  if (!Contains(candidates, current)) current = nullptr;
  // A screen's start, until the player moves: its parts may still be sliding in, and the one it
  // starts on is not there yet in the first frames.
  if ((!current || s.byDefault) && s.shown) {
    current = DefaultFocus(world, candidates);
    SetFocus(current, true, false);
  }
  if (!current) return;
  if (!wasShown && s.shown) Record(*current);  // the mark comes back on the control last touched

  struct Way {
    SDL_Scancode key;
    const char* button;
    Vec2 dir;
  };
  static const Way ways[] = {{SDL_SCANCODE_UP, "DPadUp", {0, 1}},
                             {SDL_SCANCODE_DOWN, "DPadDown", {0, -1}},
                             {SDL_SCANCODE_LEFT, "DPadLeft", {-1, 0}},
                             {SDL_SCANCODE_RIGHT, "DPadRight", {1, 0}}};
  for (const Way& w : ways) {
    const bool key = TakeKey(w.key);
    const bool pad = TakeButton(w.button);
    // The press that shows the mark only shows it, on the control it starts on.
    if ((key || pad) && wasShown)
      if (Button* next = Neighbour(*current, w.dir, candidates)) {
        SetFocus(next);
        current = next;
      }
  }
  if (Input::GetKeyDown(SDL_SCANCODE_TAB)) {
    const bool back = (Input::ModifiersAtDown(SDL_SCANCODE_TAB) & Input::kShift) != 0;
    Input::TakeKeyForUi(SDL_SCANCODE_TAB);
    if (wasShown) {
      std::vector<Button*> order = candidates;
      std::sort(order.begin(), order.end(), ReadsBefore);
      const auto at = std::find(order.begin(), order.end(), current) - order.begin();
      const auto n = static_cast<std::ptrdiff_t>(order.size());
      current = order[static_cast<size_t>((at + (back ? n - 1 : 1)) % n)];
      SetFocus(current);
    }
  }
  // Enter, Space or the pad's A press the control in focus once the player can see which it is;
  // before that they are left to the screen's main button.
  if (!wasShown) return;
  const bool press =
      TakeKey(SDL_SCANCODE_RETURN) | TakeKey(SDL_SCANCODE_KP_ENTER) | TakeKey(SDL_SCANCODE_SPACE) | TakeButton("A");
  if (press) {
    SetFocus(current);  // pressed: the player's choice now
    current->Click();
  }
}

void KeyNavigation::TouchBegan(Button* pressed) {
  State& s = S();
  s.shown = false;
  if (pressed) SetFocus(pressed, false);
}

Button* KeyNavigation::focused(const World& world) {
  const State& s = S();
  if (!s.shown || s.world != &world) return nullptr;
  Button* b = Resolve(world, s.focus);
  return b && b->isActiveAndEnabled() ? b : nullptr;
}

std::string KeyNavigation::FocusedPath(const World& world) {
  const Button* b = focused(world);
  return b ? PathOf(b->gameObject()) : std::string();
}

const std::vector<std::string>& KeyNavigation::trail() { return S().trail; }

InputDevice KeyNavigation::markDevice() { return S().shown ? S().device : InputDevice::None; }

void KeyNavigation::Hold(const void* owner, bool on) {
  auto& holds = S().holds;
  holds.erase(std::remove(holds.begin(), holds.end(), owner), holds.end());
  if (on) holds.push_back(owner);
}

void KeyNavigation::ResetProcessState() {
  State& s = S();
  s.world = nullptr;
  s.focus = {};
  s.shown = false;
  s.device = InputDevice::None;
  s.byDefault = false;
  s.holds.clear();
  s.trail.clear();
}

void KeyNavigation::DrawMark(RenderDevice& device, const Canvas& canvas) {
  Button* b = focused(canvas.world());
  if (!b) return;
  if (!Below(b->transform(), canvas.transform())) return;
  const float scale = canvas.scaleFactor();
  const Rect r = RectOf(*b);
  // Breathes outwards and back once a second, on the real clock (menus are frozen).
  const float pulse = 0.5f - 0.5f * std::cos(static_cast<float>(Time::unscaledTime) * 6.2831853f);
  const float pad = (4.0f + 3.0f * pulse) * scale;
  const float size = std::min(32.0f * scale, 0.5f * std::min(r.w, r.h) + 10.0f * scale);
  const float left = r.x - pad, right = r.x + r.w + pad - size, bottom = r.y - pad, top = r.y + r.h + pad - size;
  const struct {
    float x, y;
    bool flipX, flipY;
  } corners[] = {
      {left, top, false, false}, {right, top, true, false}, {left, bottom, false, true}, {right, bottom, true, true}};
  // A gold line round the control, edged dark as the game's buttons are, under the brackets.
  const Color gold{0.98f, 0.80f, 0.27f, 1.0f}, edge{0.12f, 0.08f, 0.10f, 0.9f};
  const float line = 2.0f * scale, e = std::max(1.0f, scale);
  const Rect box{r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad};
  const Rect outer{box.x - e, box.y - e, box.w + 2 * e, box.h + 2 * e};
  for (const auto& [rect, colour, t] : {std::tuple{outer, edge, line + 2 * e}, std::tuple{box, gold, line}}) {
    device.FillRect({rect.x, rect.y, rect.w, t}, colour);
    device.FillRect({rect.x, rect.y + rect.h - t, rect.w, t}, colour);
    device.FillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, colour);
    device.FillRect({rect.x + rect.w - t, rect.y + t, t, rect.h - 2 * t}, colour);
  }
  const Sprite* sprite = Sprites::Get("ui/focus_corner");
  for (const auto& c : corners) {
    const Rect dst{c.x, c.y, size, size};
    if (sprite && sprite->texture) {
      device.Draw(*sprite->texture, sprite->rect, dst, Color::White(), 0.0f, {}, c.flipX, c.flipY);
      continue;
    }
    // Without the art: the same bracket in plain gold.
    const float t = size * 0.3f;
    device.FillRect({dst.x, c.flipY ? dst.y : dst.y + size - t, size, t}, gold);
    device.FillRect({c.flipX ? dst.x + size - t : dst.x, dst.y, t, size}, gold);
  }
}

}  // namespace engine
