// Something that mirrors the world placement of one transform (a physics body, a shape) and
// wants to hear when it may have moved, instead of looking at it every step.
#pragma once

namespace engine {

class Transform;

/// Watch a transform with Transform::AddWatcher. TransformChanged is called after every change
/// of the transform's local values, of those of any parent, of its parent or of the object's
/// layer, as often as they happen. It must not change the hierarchy or any transform: note the
/// change and look at it later. A watcher must be removed (RemoveWatcher) before it or its
/// transform goes away; the transform's destructor leaves the watchers it still has unhooked.
class TransformWatcher {
 public:
  virtual void TransformChanged() = 0;
  /// The transform watched, or null.
  Transform* watched() const { return m_watched; }

 protected:
  TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) = delete;
  TransformWatcher& operator=(const TransformWatcher&) = delete;
  ~TransformWatcher() = default;

 private:
  friend class Transform;
  Transform* m_watched = nullptr;
  TransformWatcher* m_nextWatcher = nullptr;
};

}  // namespace engine
