/*
 * Keeps a tree of 2D transforms that store position, rotation, scale and mirror relative to the
 * parent, and derives world values by walking up the parents. A point is scaled, mirrored, rotated
 * and then moved at each level; the inverse undoes this in reverse order. Watchers hang on a
 * transform in a linked list threaded through the watchers themselves. Each transform also counts
 * the watchers in its subtree, so notifying can skip branches that have none.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0.0f) return v;
  float r = degrees * mathf::kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Transform::~Transform() {
  for (TransformWatcher* w = m_watchers; w;) {
    // Read before the link is cleared below, or the rest of the list would be lost.
    TransformWatcher* next = w->m_nextWatcher;
    w->m_watched = nullptr;
    w->m_nextWatcher = nullptr;
    w = next;
  }
}

void Transform::AddWatcher(TransformWatcher& watcher) {
  if (watcher.m_watched == this) return;
  // A watcher has a single link field, so it must leave its old list before joining this one.
  if (watcher.m_watched) watcher.m_watched->RemoveWatcher(watcher);
  watcher.m_watched = this;
  watcher.m_nextWatcher = m_watchers;
  m_watchers = &watcher;
  ++m_ownWatchers;
  AddWatchedBelow(1);
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
  if (watcher.m_watched != this) return;
  for (TransformWatcher** link = &m_watchers; *link; link = &(*link)->m_nextWatcher) {
    if (*link != &watcher) continue;
    *link = watcher.m_nextWatcher;
    --m_ownWatchers;
    AddWatchedBelow(-1);
    break;
  }
  watcher.m_watched = nullptr;
  watcher.m_nextWatcher = nullptr;
}

// Applied to this transform and every ancestor, which keeps m_watchedBelow equal to its own
// watchers plus those of all its descendants.
void Transform::AddWatchedBelow(int count) {
  for (Transform* t = this; t; t = t->m_parent) t->m_watchedBelow += count;
}

void Transform::NotifyOwnWatchers() {
  for (TransformWatcher* w = m_watchers; w; w = w->m_nextWatcher) w->TransformChanged();
}

void Transform::NotifyWatchers() {
  NotifyOwnWatchers();
  // Equal counts mean that every watcher is on this transform, so the children need no visit.
  if (m_watchedBelow == m_ownWatchers) return;
  for (Transform* c : m_children)
    if (c->m_watchedBelow) c->NotifyWatchers();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == m_parent || newParent == this) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  Vec2 wp{};
  float wr = 0.0f;
  bool wm = false;
  // World values are read while the old parent is still attached; after the relink they would come
  // out relative to the new one. Scale is not kept, so the world size may change.
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    wm = mirrored();
  }
  bool wasActive = m_gameObject->activeInHierarchy();
  if (m_parent) {
    auto& sib = m_parent->m_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The whole subtree's watchers leave the old ancestors here and join the new ones below.
    if (m_watchedBelow) m_parent->AddWatchedBelow(-m_watchedBelow);
  }
  m_parent = newParent;
  if (m_parent) {
    m_parent->m_children.push_back(this);
    if (m_watchedBelow) m_parent->AddWatchedBelow(m_watchedBelow);
  }
  if (worldPositionStays) {
    bool parentMirror = m_parent ? m_parent->mirrored() : false;
    // World mirroring is the parity of the local flags up the chain: a mirrored object moved under
    // a mirrored parent needs a local flag of false.
    m_localMirror = wm != parentMirror;
    SetRotation(wr);
    SetPosition(wp);
  }
  Changed();
  m_gameObject->HierarchyActiveChanged(wasActive);
}

Transform* Transform::Find(std::string_view path) const {
  if (path.empty()) return const_cast<Transform*>(this);
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : m_children) {
    if (c->gameObject().name() == head) {
      if (slash == std::string_view::npos) return c;
      // A failed branch falls through to the next sibling, so with two children named "A", "A/B"
      // is found even if only the second has a "B".
      if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
  }
  return nullptr;
}

Transform* Transform::FindDescendant(std::string_view name) const {
  for (Transform* c : m_children) {
    if (c->gameObject().name() == name) return c;
    // Depth first: a match deep under the first child wins over a later direct child.
    if (Transform* t = c->FindDescendant(name)) return t;
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->m_parent) t = t->m_parent;
  return t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == &other) return true;
  return false;
}

// Turns a rotation about y into a mirror flag: 180 and -180 mirror, 540 reduces to 180 and does
// too, while exactly 90 or 270 does not.
void Transform::SetLocalYRotation(float degrees) {
  float d = std::fmod(std::fabs(degrees), 360.0f);
  SetLocalMirror(d > 90.0f && d < 270.0f);
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  Vec2 q{local.x * m_localScale.x, local.y * m_localScale.y};
  if (m_localMirror) q.x = -q.x;
  q = Rotate(q, m_localRotation) + m_localPosition;
  return m_parent ? m_parent->TransformPoint(q) : q;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Vec2 q = m_parent ? m_parent->InverseTransformPoint(world) : world;
  q = Rotate(q - m_localPosition, -m_localRotation);
  if (m_localMirror) q.x = -q.x;
  // A zero scale has no inverse, so that axis yields 0 instead of a division by zero.
  q.x = m_localScale.x != 0.0f ? q.x / m_localScale.x : 0.0f;
  q.y = m_localScale.y != 0.0f ? q.y / m_localScale.y : 0.0f;
  return q;
}

Vec2 Transform::position() const { return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition; }

void Transform::SetPosition(Vec2 world) {
  m_localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
  Changed();
}

float Transform::rotation() const {
  if (!m_parent) return m_localRotation;
  // A mirrored parent reverses the sense of turning: with the parent at 30, a local 10 gives 20.
  // PlaceRotation inverts this: 20 - 30 = -10, negated to 10.
  return m_parent->rotation() + (m_parent->mirrored() ? -m_localRotation : m_localRotation);
}

void Transform::SetRotation(float worldDegrees) {
  PlaceRotation(worldDegrees);
  Changed();
}

// Notifies only watchers further down the tree; this transform's own watchers are not called. The
// rotation is left as it is unless rotate is set.
void Transform::PlaceForWatchers(Vec2 world, float worldDegrees, bool rotate) {
  m_localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
  if (rotate) PlaceRotation(worldDegrees);
  ++m_version;
  if (m_watchedBelow == m_ownWatchers) return;
  for (Transform* c : m_children)
    if (c->m_watchedBelow) c->NotifyWatchers();
}

void Transform::PlaceRotation(float worldDegrees) {
  if (!m_parent) {
    m_localRotation = worldDegrees;
  } else {
    float rel = worldDegrees - m_parent->rotation();
    m_localRotation = m_parent->mirrored() ? -rel : rel;
  }
}

bool Transform::mirrored() const {
  bool m = m_localMirror;
  // Inequality acts as exclusive or, so two mirrors in the chain cancel out.
  for (const Transform* t = m_parent; t; t = t->m_parent) m = m != t->m_localMirror;
  return m;
}

// Multiplies the scales per axis without regard to rotation, so it is only approximate under a
// rotated, unevenly scaled parent.
Vec2 Transform::lossyScale() const {
  Vec2 s = m_localScale;
  for (const Transform* t = m_parent; t; t = t->m_parent) s = {s.x * t->m_localScale.x, s.y * t->m_localScale.y};
  return s;
}

// Subtracting the position leaves only the direction, which points the other way when mirrored and
// is zero when the x scale is 0.
Vec2 Transform::right() const { return (TransformPoint({1.0f, 0.0f}) - position()).Normalized(); }

}  // namespace engine
