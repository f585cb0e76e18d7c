/*
 * Builds a horizontal strip of shuriken buttons from the catalogue and looks after its selection,
 * locks and scroll position. UpdateShurikenList and CenterOnShuriken build the list on first need,
 * and listAvailable keeps them from building it again. The strip moves in two ways, by the
 * DoCenter routine and by a finger followed in Update; both hand Scroll a distance in screen
 * pixels. A click selects a design only if Dragged does not count the touch as a drag.
 */
#include "ui/LoadShurikenButtons.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "player/ShurikenManager.h"
#include "ui/ShurikenButton.h"

void LoadShurikenButtons::Deserialize(const engine::Fields& fields) {
  fields.Get("shurikenButtonPrefab", shurikenButtonPrefab);
  fields.GetPositive("buttonWidth", buttonWidth, "using 34");
}

void LoadShurikenButtons::Awake() {
  if (!parentRectTransform) {
    // Without a path the viewport is the list's parent.
    if (!m_viewport.path().empty())
      parentRectTransform = m_viewport;
    else if (transform().parent())
      parentRectTransform = transform().parent()->gameObject().GetComponent<engine::RectTransform>();
    if (!parentRectTransform)
      engine::Log::Errorf("{}: LoadShurikenButtons finds no viewport '{}'; the list is not centred",
                          gameObject().name(), m_viewport.path());
  }
}

void LoadShurikenButtons::InitList() {
  buttonList.clear();
  selectedButton = nullptr;
  const int current = ShurikenManager::GetShuriken().id;
  for (const ShurikenData& data : ShurikenManager::shurikenList().shurikens) {
    engine::GameObject* go = engine::Templates::Instantiate(world(), shurikenButtonPrefab, {}, 0.0f, &transform());
    ShurikenButton* b = go ? go->GetComponent<ShurikenButton>() : nullptr;
    if (!b) {
      engine::Log::Errorf("{}: '{}' is not a shuriken button template; design {} is not listed", gameObject().name(),
                          shurikenButtonPrefab, data.id);
      if (go) world().Destroy(go);
      continue;
    }
    go->SetName("ShurikenButton_" + std::to_string(data.id));
    b->InitShurikenButton(data);
    go->transform().SetLocalScale({1.0f, 1.0f});
    go->transform().SetLocalPosition({});  // UI is placed by its rectangle; no offset from the parent's world place
    b->SetLocked(!data.unlocked);
    // The first button listed is selected provisionally, so something is selected even if the
    // current design is not listed. With ids 3, 5, 7 and current 5, button 3 is selected first and
    // cleared again when 5 comes.
    if (data.id == current || !selectedButton) {
      if (selectedButton) selectedButton->SetSelected(false);
      selectedButton = b;
    }
    b->SetSelected(selectedButton == b);
    if (b->button)
      b->button->AddListener([this, b] {
        // Keeps the release at the end of a scroll from choosing a design. Dragged needs
        // m_dragFinger still set, so the click has to arrive before Update clears it on the
        // finger's end.
        if (!Dragged()) SelectShurikenButton(b);
      });
    buttonList.push_back(b);
  }
  if (auto* rt = GetComponent<engine::RectTransform>()) {
    const float left = horizLayoutGroup ? horizLayoutGroup->padding.left : 0.0f;
    const float right = horizLayoutGroup ? horizLayoutGroup->padding.right : 0.0f;
    const float n = static_cast<float>(ShurikenManager::shurikenList().shurikens.size());
    // Five designs at width 34 with padding of 10 on each side give 10 + 170 + 10 = 190. The count
    // is the catalogue's, so designs that were skipped above still take up width.
    rt->SetSizeDelta({left + buttonWidth * n + right, rt->sizeDelta().y});
  }
  listAvailable = true;
}

void LoadShurikenButtons::UpdateShurikenList() {
  if (!listAvailable) InitList();
  // Asks ShurikenManager again by id, since the copy in the button may date from before an unlock.
  for (ShurikenButton* b : buttonList) b->SetLocked(!ShurikenManager::GetShuriken(b->m_shurikenData.id).unlocked);
}

void LoadShurikenButtons::CenterOnShuriken(int shurikenID, bool isNew) {
  if (!listAvailable) InitList();
  // A centring still waiting for its frame is dropped, so that two requests in a row do not both
  // scroll the list.
  if (m_centreRoutine) StopRoutine(m_centreRoutine);
  m_centredId = shurikenID;
  m_centreDone = false;
  m_centreRoutine = StartRoutine(DoCenter(shurikenID, isNew));
}

engine::Routine LoadShurikenButtons::DoCenter(int shurikenID, bool isNew) {
  co_await engine::NextFrame{};
  // The layout places the buttons, so it is applied before their rectangles are measured.
  if (horizLayoutGroup) horizLayoutGroup->Apply();
  for (ShurikenButton* b : buttonList) {
    // Cleared on every button, so at most the requested design carries the mark. If no button has
    // the id, the marks still go and the list stays put.
    b->SetNew(false);
    if (b->m_shurikenData.id != shurikenID) continue;
    if (parentRectTransform)
      if (const auto* brt = b->GetComponent<engine::RectTransform>()) {
        // The button's centre onto the viewport's centre, moving the list along x only.
        const engine::Rect view = parentRectTransform->screenRect();
        const engine::Rect own = brt->screenRect();
        // With the viewport's centre at 500 and the button's at 620, the wish is -120; Fitted may
        // shorten it for a button near either end.
        Scroll(Fitted((view.x + view.w * 0.5f) - (own.x + own.w * 0.5f)));
      }
    if (isNew) b->SetNew(true);
  }
  m_centreDone = true;
  m_centreRoutine = 0;
}

// Takes a wished shift in screen pixels and returns the nearest one that leaves the list properly
// placed in the viewport. With nothing to measure, the wish comes back unchanged.
float LoadShurikenButtons::Fitted(float dxPixels) const {
  const auto* rt = GetComponent<engine::RectTransform>();
  if (!rt || !parentRectTransform || buttonList.empty()) return dxPixels;
  const engine::Rect view = parentRectTransform->screenRect();
  // The buttons' own extent: the list's rectangle is sized from the catalogue and may differ
  // from where the layout put them.
  float first = 0.0f, last = 0.0f;
  bool any = false;
  for (const ShurikenButton* b : buttonList)
    if (const auto* brt = b->GetComponent<engine::RectTransform>()) {
      const engine::Rect r = brt->screenRect();
      // The first button sets both ends, because the starting zeros are not real positions:
      // buttons from 300 to 340 would otherwise seem to begin at 0.
      first = any ? std::min(first, r.x) : r.x;
      last = any ? std::max(last, r.x + r.w) : r.x + r.w;
      any = true;
    }
  if (!any) return dxPixels;
  const engine::Rect list = rt->screenRect();
  first = std::min(first, list.x);
  last = std::max(last, list.x + list.w);
  const float left = first + dxPixels, right = last + dxPixels;
  if (last - first <= view.w) {
    // It fits: all of it in view, as near the wanted place as that allows.
    if (left < view.x) return dxPixels + (view.x - left);
    if (right > view.x + view.w) return dxPixels - (right - (view.x + view.w));
    return dxPixels;
  }
  // Wider than the view: no empty stretch at either end.
  if (left > view.x) return dxPixels - (left - view.x);
  if (right < view.x + view.w) return dxPixels + ((view.x + view.w) - right);
  return dxPixels;
}

void LoadShurikenButtons::Scroll(float dxPixels) {
  auto* rt = GetComponent<engine::RectTransform>();
  if (!rt || !parentRectTransform) return;
  const engine::UIFrame viewport = engine::RectTransform::FrameOf(parentRectTransform->transform());
  // Anchored positions are in the viewport's own units: at scale 2, 60 pixels are 30 units. A zero
  // scale counts as 1 to avoid dividing by zero.
  const float scale = viewport.scale.x != 0.0f ? viewport.scale.x : 1.0f;
  rt->SetAnchoredPosition(rt->anchoredPosition() + engine::Vec2{dxPixels / scale, 0.0f});
}

void LoadShurikenButtons::SelectShurikenButton(ShurikenButton* shurikenButton) {
  if (!shurikenButton) return;
  // The old button is cleared before the new one is set, so choosing the selected button again
  // leaves it selected.
  if (selectedButton) selectedButton->SetSelected(false);
  shurikenButton->SetSelected(true);
  selectedButton = shurikenButton;
  ShurikenManager::SetCurrentShuriken(shurikenButton->m_shurikenData);
}

bool LoadShurikenButtons::TouchesList(engine::Vec2 screenPoint) const {
  // Only a finger that lands on the list's own strip, not on a pop-up above it.
  const engine::Graphic* top = engine::UIEventSystem::RaycastTop(world(), screenPoint);
  // Needs parentRectTransform to be set; Update returns early without it.
  return top && top->transform().IsChildOf(parentRectTransform->transform());
}

bool LoadShurikenButtons::Dragged() const {
  // About a third of a centimetre of travel tells a drag from a tap with a shaky finger.
  return m_dragFinger >= 0 && m_dragDistance > 0.3f * engine::Input::pixelsPerCm();
}

void LoadShurikenButtons::Update() {
  if (!parentRectTransform) return;
  const engine::Rect view = parentRectTransform->screenRect();
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch& t = engine::Input::GetTouch(i);
    // One finger at a time owns the drag, and it must land on the list; a second finger is ignored
    // until the first is lifted or cancelled.
    if (t.phase == engine::TouchPhase::Began && m_dragFinger < 0 && view.Contains(t.position) &&
        TouchesList(t.position)) {
      m_dragFinger = t.fingerId;
      m_dragDistance = 0.0f;
    }
    if (t.fingerId != m_dragFinger) continue;
    if (t.deltaPosition.x != 0.0f) {
      m_dragDistance += std::fabs(t.deltaPosition.x);
      // Dragged, but never so far that the list leaves the middle of the viewport.
      const auto* rt = GetComponent<engine::RectTransform>();
      const engine::Rect list = rt ? rt->screenRect() : engine::Rect{};
      const float mid = view.x + view.w * 0.5f;
      // With the middle at 500 and the list from 100 to 900, a step may be -400 to 400, so a jump
      // of 450 is cut to 400. If the list already lies wholly beside the middle, the limits force
      // a step back towards it.
      const float dx = std::clamp(t.deltaPosition.x, mid - (list.x + list.w), mid - list.x);
      Scroll(dx);
    }
    if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) m_dragFinger = -1;
  }
}
