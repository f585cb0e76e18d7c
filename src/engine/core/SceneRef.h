// A component's reference to another part of the scene, written in its template as a path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

/// Where a reference's path starts: below the owner's own object ("Body/FirePoint"; the empty
/// path is the object itself, unless the reference is optional), at a root object of the scene ("Canvas/MainPanel"), or
/// at the first object below the owner's with the path's first name, however deep ("Gold" or "Gold/Icon"; for screens
/// whose layout nests their parts).
enum class RefFrom : std::uint8_t { Object, Scene, Descendant };
/// A required reference that finds nothing is a data error; an optional one may stay empty
/// (a path that is not set, which names nothing even below the owner, or an object without the
/// wanted component), and a path that names no object at all is still reported, since that is
/// a typo.
enum class RefNeed : std::uint8_t { Required, Optional };
/// For a list whose template value is a list of objects that each hold their path under one key:
/// "tweens": [{"tween": "Title", "nextTweenDelay": 0.2}] is read by a list declared with
/// EntryKey{"tween"}; the owner reads the entries' other keys itself.
struct EntryKey {
  explicit EntryKey(const char* key) : name(key) {}
  const char* name;
};

/// The one way a component refers to a part of the scene. Declare it as a field with the
/// template key, the default path and how it is resolved:
///
///     engine::SceneRef<HXSpriteAnimator> m_animator{this, "animator", "Body"};
///
/// The template reader sets the path from the key before Deserialize; the world resolves every
/// reference of a component once, just before its Awake (or at its first use, if that comes
/// earlier, once the template is built). A miss writes one line naming the template, the
/// component, the key and the path, and is counted in MissCount(), so a content test can hold
/// every shipped template to zero.
///
/// T must be a complete type where the owner is constructed, since its constructor makes the
/// typed look-up: include T's header beside the field, or give the owner a constructor in its
/// source file. Holds a raw pointer: like any
/// reference to a part of its own template it stays valid while the owner lives, since pooled
/// objects keep their children.
class SceneRefBase {
 public:
  SceneRefBase(const SceneRefBase&) = delete;
  SceneRefBase& operator=(const SceneRefBase&) = delete;
  virtual ~SceneRefBase() = default;

  const char* key() const { return m_key; }
  RefFrom from() const { return m_from; }
  RefNeed need() const { return m_need; }
  /// Whether the template value is a list of paths (SceneRefList).
  bool isList() const { return m_list; }
  /// For a list of objects: the key of each object that holds its path; null for a list of paths.
  const char* entryKey() const { return m_entryKey; }
  /// Resolved already (by the world before Awake, by a first use, or by Set).
  bool wired() const { return m_wired; }
  /// The path of a single reference as code or data set it.
  const std::string& path() const { return m_path; }
  /// The object a single reference names, whatever its type, when it found what it wants;
  /// null for a list, a miss, or before it is resolved.
  GameObject* object() const { return m_object; }
  /// A new path (the template reader sets it from the key); resolved again at the next use.
  void SetPath(std::string path) {
    m_path = std::move(path);
    m_wired = false;
  }
  /// The same for a list's paths (SceneRefList); a single reference ignores it.
  virtual void SetPaths(std::vector<std::string> /*paths*/) {}
  /// Resolves now if that has not happened yet.
  void Wire();
  SceneRefBase* next() const { return m_next; }

  /// Misses reported since start (or since ResetMissCount).
  static int MissCount();
  static void ResetMissCount();

 protected:
  SceneRefBase(Component* owner, const char* key, std::string path, RefFrom from, RefNeed need, bool list);
  /// The object at path, or null; a path that names nothing is reported here.
  GameObject* FindObject(std::string_view path) const;
  /// Reports a miss of path (`what` finishes the sentence) and counts it. An optional
  /// reference reports only misses that are reported even then (a path naming no object).
  void Miss(std::string_view path, std::string_view what, bool evenIfOptional = false) const;
  /// The typed look-up, set by the typed reference's constructor (a plain function rather than
  /// a virtual one, so that T needs to be complete only where the owner is constructed).
  using Resolver = void (*)(SceneRefBase&);
  Resolver m_resolve = nullptr;
  /// A first use resolves, unless the owner's template is still being built (its Deserialize):
  /// the reference then reads as empty and is resolved later.
  void WireIfLive();

  Component* m_owner;
  const char* m_key;
  const char* m_entryKey = nullptr;
  std::string m_path;
  GameObject* m_object = nullptr;
  bool m_wired = false;

 private:
  SceneRefBase* m_next = nullptr;
  RefFrom m_from;
  RefNeed m_need;
  bool m_list;
};

namespace scene_ref_detail {
template <typename T>
T* Pick(GameObject& go) {
  if constexpr (std::is_same_v<T, GameObject>)
    return &go;
  else if constexpr (std::is_same_v<T, Transform>)
    return &go.transform();
  else
    return go.GetComponent<T>();
}
template <typename T>
GameObject* ObjectOf(T* target) {
  if constexpr (std::is_same_v<T, GameObject>)
    return target;
  else
    return target ? &target->gameObject() : nullptr;
}
/// "names an object without a NAME" for the wanted type.
std::string Lacks(const std::type_info& wanted);
}  // namespace scene_ref_detail

template <typename T>
class SceneRef final : public SceneRefBase {
 public:
  SceneRef(Component* owner, const char* key, std::string defaultPath = {}, RefNeed need = RefNeed::Required,
           RefFrom from = RefFrom::Object)
      : SceneRefBase(owner, key, std::move(defaultPath), from, need, false) {
    m_resolve = &ResolveAs;
  }

  /// Wires the reference by hand (scenes and tests built in code).
  SceneRef& operator=(T* target) {
    m_target = target;
    m_object = scene_ref_detail::ObjectOf(target);
    m_wired = true;
    return *this;
  }

  T* get() const {
    if (!m_wired) const_cast<SceneRef*>(this)->WireIfLive();
    return m_target;
  }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

 private:
  static void ResolveAs(SceneRefBase& base) { static_cast<SceneRef&>(base).Resolve(); }
  void Resolve() {
    m_target = nullptr;
    m_object = nullptr;
    if (m_path.empty() && (from() != RefFrom::Object || need() == RefNeed::Optional)) return Miss(m_path, "is not set");
    if (GameObject* go = FindObject(m_path)) {
      m_target = scene_ref_detail::Pick<T>(*go);
      if (m_target)
        m_object = go;
      else
        Miss(m_path, scene_ref_detail::Lacks(typeid(T)));
    }
  }
  T* m_target = nullptr;
};

/// A list of references under one key (a template list of paths), in the list's order. An entry
/// that misses stays in the list as null, so indexes keep matching the data.
template <typename T>
class SceneRefList final : public SceneRefBase {
 public:
  SceneRefList(Component* owner, const char* key, std::vector<std::string> defaultPaths = {},
               RefNeed need = RefNeed::Required, RefFrom from = RefFrom::Object)
      : SceneRefBase(owner, key, {}, from, need, true), m_paths(std::move(defaultPaths)) {
    m_resolve = &ResolveAs;
  }
  /// A list of objects, each with its path under `entry` (see EntryKey).
  SceneRefList(Component* owner, const char* key, EntryKey entry, RefNeed need = RefNeed::Required,
               RefFrom from = RefFrom::Object)
      : SceneRefList(owner, key, {}, need, from) {
    m_entryKey = entry.name;
  }

  const std::vector<std::string>& paths() const { return m_paths; }
  void SetPaths(std::vector<std::string> paths) override {
    m_paths = std::move(paths);
    m_wired = false;
  }
  const std::vector<T*>& items() const {
    if (!m_wired) const_cast<SceneRefList*>(this)->WireIfLive();
    return m_items;
  }
  size_t size() const { return items().size(); }
  T* operator[](size_t i) const { return items()[i]; }
  auto begin() const { return items().begin(); }
  auto end() const { return items().end(); }

 private:
  static void ResolveAs(SceneRefBase& base) { static_cast<SceneRefList&>(base).Resolve(); }
  void Resolve() {
    m_items.clear();
    for (const std::string& p : m_paths) {
      T* target = nullptr;
      if (GameObject* go = FindObject(p)) {
        target = scene_ref_detail::Pick<T>(*go);
        if (!target) Miss(p, scene_ref_detail::Lacks(typeid(T)));
      }
      m_items.push_back(target);
    }
  }
  std::vector<std::string> m_paths;
  std::vector<T*> m_items;
};

}  // namespace engine
