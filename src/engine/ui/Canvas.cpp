/*
 * Keeps the list of enabled canvases and walks a canvas's tree, either to draw it or to find the
 * graphic under a point. Both walks start from rootFrame() and compute each node's frame from its
 * parent's, so what is hit matches what is drawn. The list is in order of enabling; drawing order
 * comes from DrawsBefore.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> list;
  return list;
}
std::uint64_t g_sequence = 0;
}  // namespace

Canvas::Canvas() : m_sequence(++g_sequence) {}
Canvas::~Canvas() { Unlist(); }

const std::vector<Canvas*>& Canvas::enabledCanvases() { return Enabled(); }

// A strict ordering, usable for sorting: a canvas never comes before itself. Orders 0 and 5 put
// the 0 first; equal orders fall back to the creation number, which is unique.
bool Canvas::DrawsBefore(const Canvas* a, const Canvas* b) {
  if (a->m_sortingOrder != b->m_sortingOrder) return a->m_sortingOrder < b->m_sortingOrder;
  return a->m_sequence < b->m_sequence;
}

void Canvas::Deserialize(const Fields& fields) {
  fields.Get("referenceResolution", m_referenceResolution);
  fields.GetEnum("scaleMode", m_scaleMode,
                 {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                  {"ScaleWithScreenHeight", ScaleMode::ScaleWithScreenHeight}});
  float f = m_scaleFactor;
  if (fields.Get("scaleFactor", f)) {
    // Written so that NaN fails the test too and the old factor stays.
    if (f > 0.0f)
      m_scaleFactor = f;
    else
      fields.Error("scaleFactor", "must be above 0; keeping 1");
  }
  // Checked only once both the mode and the resolution have been read, as scaleFactor() divides by
  // this height.
  if (m_scaleMode == ScaleMode::ScaleWithScreenHeight && !(m_referenceResolution.y > 0.0f)) {
    fields.Error("referenceResolution", "height must be above 0 to scale with the screen; using a constant scale");
    m_scaleMode = ScaleMode::ConstantPixelSize;
  }
  fields.Get("sortingOrder", m_sortingOrder);
  if (fields.Get("minWidth", m_minWidth) && !(m_minWidth >= 0.0f)) {
    fields.Error("minWidth", "must be 0 or more; the height alone decides the scale");
    m_minWidth = 0.0f;
  }
}

void Canvas::OnEnable() {
  // Keeps a canvas from being listed twice.
  if (m_listed) return;
  Enabled().push_back(this);
  m_listed = true;
}

// Reached from disabling, destruction and the destructor; the flag makes repeated calls harmless,
// and the last one ensures that no dangling pointer stays in the list.
void Canvas::Unlist() {
  if (!m_listed) return;
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  m_listed = false;
}

void Canvas::OnDisable() { Unlist(); }
void Canvas::OnDestroy() { Unlist(); }

float Canvas::scaleFactor() const {
  if (m_scaleMode == ScaleMode::ScaleWithScreenHeight && m_referenceResolution.y > 0.0f) {
    // On a 600 x 480 screen with reference height 240 this gives 2; a minWidth of 400 allows only
    // 600 / 400 = 1.5, and the smaller value wins.
    const float byHeight = static_cast<float>(Screen::height()) / m_referenceResolution.y;
    if (m_minWidth > 0.0f && Screen::width() > 0)
      return std::min(byHeight, static_cast<float>(Screen::width()) / m_minWidth);
    return byHeight;
  }
  return m_scaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
  if (!(factor > 0.0f)) return;
  m_scaleFactor = factor;
  // Without the switch of mode, scaleFactor() could go on using the screen height and ignore the
  // new factor.
  m_scaleMode = ScaleMode::ConstantPixelSize;
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

UIFrame Canvas::rootFrame() const {
  const float s = scaleFactor();
  return {{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, {s, s}};
}

void Canvas::Draw(RenderDevice& device) {
  DrawNode(transform(), rootFrame(), device);
  // Comes after the tree so that it lands on top of it.
  KeyNavigation::DrawMark(device, *this);
}

void Canvas::DrawNode(Transform& node, const UIFrame& parent, RenderDevice& device) {
  GameObject& go = node.gameObject();
  // Returning here leaves out the whole subtree, not just this node.
  if (!go.activeSelf() || go.destroyed()) return;
  UIFrame frame = parent;
  // The canvas's own node keeps the root frame even if it has a RectTransform; a node without one
  // hands its parent's frame on unchanged.
  if (&node != &transform())
    if (const auto* rt = go.GetComponent<RectTransform>()) frame = rt->ComputeFrame(parent);
  for (const auto& c : go.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->Draw(device, frame);
  for (Transform* child : node.children()) DrawNode(*child, frame, device);
}

Graphic* Canvas::Raycast(Vec2 p) const {
  if (!isActiveAndEnabled()) return nullptr;
  return RaycastNode(transform(), rootFrame(), p);
}

Graphic* Canvas::RaycastNode(const Transform& node, const UIFrame& parent, Vec2 p) const {
  const GameObject& go = node.gameObject();
  if (!go.activeSelf() || go.destroyed()) return nullptr;
  UIFrame frame = parent;
  if (&node != &transform())
    if (const auto* rt = go.GetComponent<RectTransform>()) frame = rt->ComputeFrame(parent);
  const auto& children = node.children();
  // The exact reverse of DrawNode: last child first, children before the node's own graphics, so
  // the first hit is the one drawn last. Children are tried even when the point lies outside this
  // node's rectangle.
  for (size_t i = children.size(); i-- > 0;)
    if (Graphic* g = RaycastNode(*children[i], frame, p)) return g;
  const auto& comps = go.components();
  for (size_t i = comps.size(); i-- > 0;) {
    auto* g = dynamic_cast<Graphic*>(comps[i].get());
    if (g && g->enabled() && g->raycastTarget() && frame.rect.Contains(p)) return g;
  }
  return nullptr;
}

}  // namespace engine
