/*
 * Turns touches into button presses and clicks, and finds UI objects by name. Each frame Update
 * handles the touches, then the navigation keys, then the main buttons. A press slot remembers
 * finger and button from the touch's beginning to its end; the button is kept as an id and looked
 * up at each use, since it may be destroyed meanwhile. Hit tests for touches go through ButtonAt
 * and RaycastTop, which look at the root canvases of one world.
 */
#include "engine/ui/UIEventSystem.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SubmitButton.h"

namespace engine {
namespace {
// One pointer serves all worlds and owns nothing; the destructor clears it, and current() hands it
// out only while its world is the current one.
UIEventSystem* g_current = nullptr;

// Searches depth first, a node before its children. An inactive or destroyed node hides its whole
// subtree.
GameObject* FindActiveByName(Transform& node, std::string_view name) {
  GameObject& go = node.gameObject();
  if (!go.activeSelf() || go.destroyed()) return nullptr;
  if (go.name() == name) return &go;
  for (Transform* child : node.children())
    if (GameObject* found = FindActiveByName(*child, name)) return found;
  return nullptr;
}
}  // namespace

UIEventSystem::~UIEventSystem() {
  if (g_current == this) g_current = nullptr;
}

void UIEventSystem::Awake() {
  // The first system of a world keeps its place against later ones of that world, but a system of
  // another world takes over.
  if (!g_current || &g_current->world() != &world()) g_current = this;
}

UIEventSystem* UIEventSystem::current() {
  if (g_current && &g_current->world() == World::current()) return g_current;
  return nullptr;
}

void UIEventSystem::OnDisable() {
  // Held presses are dropped without a click, so no button stays pressed and a later touch end
  // finds nothing to click.
  for (Press& p : m_presses) {
    if (Button* b = Resolve(p.button)) b->SetPressed(false);
    p = Press{};
  }
}

void UIEventSystem::Update() {
  const int n = Input::touchCount();
  for (int i = 0; i < n; ++i) ProcessTouch(Input::GetTouch(i));
  KeyNavigation::ProcessKeys(world());
  SubmitButton::ProcessPresses(world());
}

UIEventSystem::Press* UIEventSystem::FindPress(int fingerId) {
  for (Press& p : m_presses)
    if (p.held && p.fingerId == fingerId) return &p;
  return nullptr;
}

Button* UIEventSystem::Resolve(ObjectId id) const {
  if (!id.valid()) return nullptr;
  GameObject* go = world().Get(id);
  if (!go || go->destroyed()) return nullptr;
  return go->GetComponent<Button>();
}

void UIEventSystem::ProcessTouch(const Touch& touch) {
  switch (touch.phase) {
    case TouchPhase::Began: {
      // A finger that begins again while its old press is still held gives that press up without a
      // click.
      if (Press* old = FindPress(touch.fingerId)) {
        if (Button* b = Resolve(old->button)) b->SetPressed(false);
        *old = Press{};
      }
      Button* b = ButtonAt(world(), touch.position);
      // Told before the early returns, so a touch that hits no usable button is reported too, as
      // null.
      KeyNavigation::TouchBegan(b && b->interactable() ? b : nullptr);
      if (!b || !b->interactable()) return;
      // With all kMaxPresses slots held, a further finger presses nothing.
      auto free = std::find_if(std::begin(m_presses), std::end(m_presses), [](const Press& p) { return !p.held; });
      if (free == std::end(m_presses)) return;
      *free = Press{touch.fingerId, b->gameObject().id(), true};
      b->SetPressed(true);
      // A press on a control is the control's: a keyboard player clicking a card's start keeps
      // the keys' prompts.
      Input::TouchWasForUi();
      return;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary: {
      Press* p = FindPress(touch.fingerId);
      if (!p) return;
      // Sliding off the button releases its pressed look and sliding back restores it; the slot
      // stays held throughout, so the touch can still click.
      if (Button* b = Resolve(p->button)) b->SetPressed(ButtonAt(world(), touch.position) == b);
      return;
    }
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
      Press* p = FindPress(touch.fingerId);
      if (!p) return;
      // Looked up before the slot is cleared, which loses the id. The slot is cleared before
      // Click, so a handler that disables this system finds this press already gone.
      Button* b = Resolve(p->button);
      *p = Press{};
      if (!b) return;
      b->SetPressed(false);
      // A cancelled touch only releases the button. Click comes last because its handler may
      // destroy the button.
      if (touch.phase == TouchPhase::Ended && ButtonAt(world(), touch.position) == b) b->Click();
      return;
    }
  }
}

Graphic* UIEventSystem::RaycastTop(const World& world, Vec2 p) {
  // Canvases are few; find the top-most hit without sorting them.
  const Canvas* best = nullptr;
  Graphic* hit = nullptr;
  for (const Canvas* c : Canvas::enabledCanvases()) {
    if (&c->world() != &world || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    // A canvas that does not draw above the best hit so far cannot win, so its raycast is skipped.
    // Since best changes only on a hit, an upper canvas with nothing at the point does not block a
    // lower one.
    if (best && !Canvas::DrawsBefore(best, c)) continue;
    if (Graphic* g = c->Raycast(p)) {
      best = c;
      hit = g;
    }
  }
  return hit;
}

bool UIEventSystem::IsPointerOverUI(Vec2 p) {
  const World* w = World::current();
  return w && RaycastTop(*w, p) != nullptr;
}

Button* UIEventSystem::ButtonAt(const World& world, Vec2 p) {
  Graphic* g = RaycastTop(world, p);
  if (!g) return nullptr;
  // Looking up the tree lets a label inside a button press that button. Whether the button is
  // interactable is not checked here; callers do that themselves.
  Button* b = g->gameObject().GetComponentInParent<Button>();
  return b && b->isActiveAndEnabled() ? b : nullptr;
}

GameObject* UIEventSystem::FindUIObject(const World& world, std::string_view nameOrPath) {
  // A path is looked up in the whole world, while a plain name is searched only under enabled root
  // canvases.
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* go = world.FindPath(nameOrPath);
    return go && go->activeInHierarchy() ? go : nullptr;
  }
  // Top-most canvas first, so the visible one wins when names repeat.
  const Canvas* best = nullptr;
  GameObject* found = nullptr;
  for (const Canvas* c : Canvas::enabledCanvases()) {
    if (&c->world() != &world || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    if (best && !Canvas::DrawsBefore(best, c)) continue;
    if (GameObject* go = FindActiveByName(c->transform(), nameOrPath)) {
      best = c;
      found = go;
    }
  }
  return found;
}

std::optional<Vec2> UIEventSystem::ScreenCentreOf(const World& world, std::string_view nameOrPath) {
  GameObject* go = FindUIObject(world, nameOrPath);
  if (!go) return std::nullopt;
  // The centre may be covered by other UI; ButtonAt tells what a touch there would press.
  return RectTransform::FrameOf(go->transform()).rect.Center();
}

}  // namespace engine
