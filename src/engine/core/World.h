// The scene: owns every scene object, runs the frame loop in the engine's fixed order and the
// timed routines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BitList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

/// An engine module that takes part in the frame (physics, tweens, rendering). Systems are
/// called in the order they were added, at fixed points of the frame.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  /// In each fixed step after the fixed-step hooks: tweens that move bodies.
  virtual void FixedTweens(float /*dt*/) {}
  /// In each fixed step: the physics step and the delivery of its contacts.
  virtual void PhysicsStep(float /*dt*/) {}
  /// After per-frame hooks and routines: value tweens.
  virtual void FrameTweens() {}
  /// Draws the frame; alpha is how far scaled time is between the last two physics states.
  virtual void Render(float /*alpha*/) {}
  /// An object is about to be released (end of frame); drop every reference to it.
  virtual void ObjectReleased(GameObject& /*object*/) {}
};

class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  /// The world most recently constructed and not yet destroyed: the scene of the game.
  static World* current();

  /// Releases every object (OnDisable, OnDestroy), newest first. Call before tearing down the
  /// systems the components talk to; the destructor does it too.
  void Clear();

  /// Creates an empty, active object. It is live at once: components added to it are awoken
  /// as they are added.
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  /// Creates an object whose components are awoken only by Awaken (template instantiation:
  /// components are added and deserialized first).
  GameObject* CreateDormant(std::string name, Transform* parent = nullptr);
  /// Brings a dormant tree to life: Awake and OnEnable in execution order across the tree.
  void Awaken(GameObject& root);
  /// Destroys the object and its children at the end of the frame. OnDisable and OnDestroy
  /// run then; until then the object stays in the scene but reports destroyed().
  void Destroy(GameObject* object);

  GameObject* Get(ObjectId id) const;
  /// First active object with this name, searching everything (slow; set-up and tests only).
  GameObject* Find(std::string_view name) const;
  GameObject* FindIncludingInactive(std::string_view name) const;
  /// Object by a '/'-separated path from a root object ("Canvas/IntroPanel"), active or not.
  GameObject* FindPath(std::string_view path) const;
  /// Components of a type, including those added this frame (not yet in the hook lists).
  template <typename T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto* list : {&m_components, &m_pendingComponents})
      for (Component* c : *list)
        if (c && (includeInactive || c->isActiveAndEnabled()))
          if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto* list : {&m_components, &m_pendingComponents})
      for (Component* c : *list)
        if (c && (includeInactive || c->isActiveAndEnabled()))
          if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  /// Every live object, in creation order (for reports and clean-up passes).
  void AllObjects(std::vector<GameObject*>& out, bool includeInactive) const;
  /// Room for objects, taken or free: the most AllObjects can return (a list kept for it is
  /// reserved this far).
  size_t objectSlots() const { return m_slots.size(); }

  void AddSystem(WorldSystem* system);
  void RemoveSystem(WorldSystem* system);

  /// Runs one whole frame after the platform events were taken: time, fixed steps, per-frame
  /// hooks, routines, tweens, after-frame hooks, render, release of destroyed objects.
  void Frame(float unscaledDeltaTime, bool render = true);
  /// Runs the Start hooks that are due; the frame does this itself.
  void RunPendingStarts();

  /// The app was sent to the background (true) or came back (false): told to every awoken,
  /// active and enabled component; hidden objects do not hear it.
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();

  /// How far scaled time is past the last physics state, as a fraction of a step.
  float interpolationAlpha() const { return m_alpha; }
  /// Fixed steps run in the last frame.
  int lastFrameFixedSteps() const { return m_lastFixedSteps; }
  /// At most this many fixed steps in one frame; scaled time beyond that is dropped.
  static constexpr int kMaxFixedStepsPerFrame = 17;

  // Routines (Component::StartRoutine forwards here).
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& owner);
  int activeRoutineCount() const;

  // Called by GameObject and Component; not for game code.
  void ComponentAdded(Component& c);
  void ComponentActivation(Component& c, bool active);

 private:
  struct Slot {
    std::unique_ptr<GameObject> object;
    std::uint32_t generation = 1;
  };
  struct RoutineEntry {
    Routine::Handle handle;
    Component* owner;
    RoutineId id;
    bool stopped = false;
  };

  GameObject* NewObject(std::string name, Transform* parent, bool live);
  void MergePendingComponents();
  void FixedStep();
  void RunRoutines(Routine::WaitKind phase);
  void Resume(RoutineEntry& e);
  void ReleaseDestroyed();
  void ReleaseTree(GameObject& root);
  /// Unregisters and deletes one object whose hooks have run (its children already freed or
  /// moved away).
  void FreeObject(GameObject& object);
  void SweepRoutines();
  /// A frame hook's list: one bit per place in m_components, set where the hook is to be called.
  struct HookBits {
    std::uint8_t hook;  // Component::k...Hook
    BitList bits;
  };
  void RunHooks(HookBits& bits, void (Component::*hook)());
  /// Renumbers the hook list and recomputes every hook bit (after the list changed shape).
  void ReindexHooks();
  /// Keeps c's hook bits equal to "OnEnable ran, Start ran, and the class has that hook"; call
  /// after any of them changes.
  void RefreshHook(const Component& c);
  void SetHookBits(size_t i, const Component* c);

  std::vector<Slot> m_slots;
  std::vector<std::uint32_t> m_freeSlots;
  std::vector<Component*> m_components;  // sorted by (order, sequence); null = removed
  // Beside m_components, one bit list per frame hook: the hook loops skip whole words of
  // switched-off components (the many of pooled objects) and never call an empty default.
  HookBits m_fixedHooks{Component::kFixedUpdateHook, {}};
  HookBits m_updateHooks{Component::kUpdateHook, {}};
  HookBits m_lateHooks{Component::kLateUpdateHook, {}};
  std::vector<Component*> m_pendingComponents;
  std::vector<Component*> m_startQueue;
  std::vector<ObjectId> m_destroyQueue;  // ids: a queued child may be released with its parent first
  std::vector<WorldSystem*> m_systems;
  std::vector<RoutineEntry> m_routines;
  std::vector<RoutineEntry> m_newRoutines;
  std::vector<Component*> m_scratch;
  std::uint64_t m_sequence = 0;
  RoutineId m_nextRoutineId = 1;
  double m_accumulator = 0.0;
  double m_scaledTime = 0.0;
  float m_alpha = 0.0f;
  int m_lastFixedSteps = 0;
  bool m_componentsRemoved = false;
  bool m_runningRoutines = false;
  bool m_routinesStopped = false;  // some routine is marked stopped and not yet swept
  World* m_previous = nullptr;
};

}  // namespace engine
