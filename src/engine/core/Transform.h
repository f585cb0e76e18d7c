// Position, z rotation, scale and mirroring of a scene object, with a parent and children.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TransformWatcher.h"

namespace engine {

class GameObject;

/// World placement is computed on demand from the local values up the parent chain; hierarchies
/// in this game are shallow. Mirroring (a y rotation of 180 degrees) flips local x of the object
/// and of everything below it, and is how sprites face left.
class Transform {
 public:
  explicit Transform(GameObject& owner) : m_gameObject(&owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *m_gameObject; }

  Transform* parent() const { return m_parent; }
  /// Re-parents; with worldPositionStays the world position, rotation and mirroring are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return m_children; }
  int childCount() const { return static_cast<int>(m_children.size()); }
  /// Finds a descendant by a '/'-separated path of names ("Body/FirePoint").
  Transform* Find(std::string_view path) const;
  /// The first descendant named `name`, depth first, inactive ones too; nullptr when none is.
  Transform* FindDescendant(std::string_view name) const;
  Transform* root();
  bool IsChildOf(const Transform& other) const;

  Vec2 localPosition() const { return m_localPosition; }
  void SetLocalPosition(Vec2 p) {
    m_localPosition = p;
    Changed();
  }
  float localRotation() const { return m_localRotation; }
  void SetLocalRotation(float degrees) {
    m_localRotation = degrees;
    Changed();
  }
  Vec2 localScale() const { return m_localScale; }
  void SetLocalScale(Vec2 s) {
    m_localScale = s;
    Changed();
  }
  /// Local y rotation of 180 degrees: mirrors this object and its children.
  bool localMirror() const { return m_localMirror; }
  void SetLocalMirror(bool mirrored) {
    m_localMirror = mirrored;
    Changed();
  }
  /// The y rotation in degrees (0 or 180): how templates and level items state which way they face.
  float localYRotation() const { return m_localMirror ? 180.0f : 0.0f; }
  void SetLocalYRotation(float degrees);

  Vec2 position() const;
  void SetPosition(Vec2 world);
  /// World z rotation in degrees.
  float rotation() const;
  void SetRotation(float worldDegrees);
  /// SetPosition and SetRotation (when rotate) on behalf of this transform's own watchers (a
  /// physics body writing back where the simulation put it): they are not told, the watchers
  /// below this transform are.
  void PlaceForWatchers(Vec2 world, float worldDegrees, bool rotate);
  bool mirrored() const;
  Vec2 lossyScale() const;

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  /// Direction of local +x in world space (flipped when mirrored).
  Vec2 right() const;

  /// Bumped on every local change of this transform (not of its parents).
  unsigned version() const { return m_version; }

  /// The watcher hears of every later change of this transform's world placement (it leaves
  /// the transform it watched before, if any). Costs nothing on transforms with nothing
  /// watched at or below them.
  void AddWatcher(TransformWatcher& watcher);
  void RemoveWatcher(TransformWatcher& watcher);
  /// Tells this transform's own watchers (not those below it) that something of the object they
  /// mirror changed besides its placement (its layer).
  void NotifyOwnWatchers();

 private:
  void Changed() {
    ++m_version;
    if (m_watchedBelow) NotifyWatchers();
  }
  /// This transform's watchers and those of every transform below it.
  void NotifyWatchers();
  void AddWatchedBelow(int count);
  void PlaceRotation(float worldDegrees);

  GameObject* m_gameObject;
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  Vec2 m_localPosition{};
  float m_localRotation = 0.0f;
  Vec2 m_localScale{1.0f, 1.0f};
  bool m_localMirror = false;
  unsigned m_version = 0;
  TransformWatcher* m_watchers = nullptr;
  int m_ownWatchers = 0;
  int m_watchedBelow = 0;  // watchers on this transform and on every transform below it
};

}  // namespace engine
