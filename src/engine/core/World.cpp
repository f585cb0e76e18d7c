#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
World* g_current = nullptr;

bool ComesBefore(const Component* a, const Component* b);
}  // namespace

// Sorting key of the hook lists: execution order, then creation order.
struct ComponentOrder {
  static int Order(const Component* c);
  static std::uint64_t Seq(const Component* c);
};

namespace {
bool ComesBefore(const Component* a, const Component* b) {
  int oa = ComponentOrder::Order(a), ob = ComponentOrder::Order(b);
  if (oa != ob) return oa < ob;
  return ComponentOrder::Seq(a) < ComponentOrder::Seq(b);
}
}  // namespace

World::World() : m_previous(g_current) {
  g_current = this;
  m_components.reserve(4096);
  for (HookBits* b : {&m_fixedHooks, &m_updateHooks, &m_lateHooks}) b->bits.Reserve(4096);
  m_pendingComponents.reserve(1024);
  m_startQueue.reserve(1024);
  m_destroyQueue.reserve(256);
  m_routines.reserve(256);
  m_newRoutines.reserve(64);
  m_scratch.reserve(1024);
}

World::~World() {
  Clear();
  if (g_current == this) g_current = m_previous;
}

World* World::current() { return g_current; }

void World::Clear() {
  for (auto it = m_slots.rbegin(); it != m_slots.rend(); ++it) {
    if (it->object && !it->object->transform().parent()) Destroy(it->object.get());
  }
  ReleaseDestroyed();
  SweepRoutines();
}

GameObject* World::NewObject(std::string name, Transform* parent, bool live) {
  std::uint32_t slot;
  if (!m_freeSlots.empty()) {
    slot = m_freeSlots.back();
    m_freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(m_slots.size());
    m_slots.emplace_back();
  }
  Slot& s = m_slots[slot];
  s.object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* go = s.object.get();
  go->m_id = ObjectId{slot, s.generation};
  go->m_live = live;
  if (parent) go->transform().SetParent(parent, false);
  return go;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, true);
}

GameObject* World::CreateDormant(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, false);
}

void World::Awaken(GameObject& root) {
  // Mark the whole tree live, then wake the active part in execution order.
  std::vector<GameObject*> stack{&root};
  std::vector<Component*> toWake;
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    go->m_live = true;
    if (go->activeInHierarchy())
      for (auto& c : go->m_components) toWake.push_back(c.get());
    for (Transform* t : go->transform().children()) stack.push_back(&t->gameObject());
  }
  std::stable_sort(toWake.begin(), toWake.end(), ComesBefore);
  for (Component* c : toWake)
    if (c->gameObject().activeInHierarchy() && !c->gameObject().destroyed()) ComponentActivation(*c, true);
}

void World::ComponentAdded(Component& c) {
  c.m_sequence = ++m_sequence;
  c.m_order = c.ExecutionOrder();
  m_pendingComponents.push_back(&c);
  GameObject& go = c.gameObject();
  if (go.m_live && go.activeInHierarchy()) ComponentActivation(c, true);
}

void World::ComponentActivation(Component& c, bool active) {
  if (active) {
    if (!c.m_awoken) {
      c.m_awoken = true;
      c.gameObject().ContactHooksChanged();
      c.WireSceneRefs();
      c.Awake();
      if (!c.gameObject().activeInHierarchy() || c.gameObject().destroyed()) return;
    }
    if (c.m_enabled && !c.m_enabledCalled) {
      c.m_enabledCalled = true;
      RefreshHook(c);
      c.OnEnable();
      if (!c.m_started) m_startQueue.push_back(&c);
    }
  } else {
    if (c.m_enabledCalled) {
      c.m_enabledCalled = false;
      RefreshHook(c);
      c.OnDisable();
    }
    if (!c.gameObject().activeInHierarchy()) StopRoutines(c);
  }
}

void World::Destroy(GameObject* object) {
  if (!object || object->m_destroyPending) return;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    go->m_destroyPending = true;
    for (Transform* t : go->transform().children()) stack.push_back(&t->gameObject());
  }
  m_destroyQueue.push_back(object->id());
}

GameObject* World::Get(ObjectId id) const {
  if (!id.valid() || id.slot >= m_slots.size()) return nullptr;
  const Slot& s = m_slots[id.slot];
  if (s.generation != id.generation || !s.object) return nullptr;
  return s.object.get();
}

GameObject* World::Find(std::string_view name) const {
  for (const Slot& s : m_slots)
    if (s.object && !s.object->destroyed() && s.object->activeInHierarchy() && s.object->name() == name)
      return s.object.get();
  return nullptr;
}

GameObject* World::FindIncludingInactive(std::string_view name) const {
  for (const Slot& s : m_slots)
    if (s.object && !s.object->destroyed() && s.object->name() == name) return s.object.get();
  return nullptr;
}

GameObject* World::FindPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (const Slot& s : m_slots) {
    GameObject* go = s.object.get();
    if (!go || go->destroyed() || go->transform().parent() || go->name() != head) continue;
    if (slash == std::string_view::npos) return go;
    if (Transform* t = go->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void World::AllObjects(std::vector<GameObject*>& out, bool includeInactive) const {
  for (const Slot& s : m_slots)
    if (s.object && !s.object->destroyed() && (includeInactive || s.object->activeInHierarchy()))
      out.push_back(s.object.get());
}

void World::AddSystem(WorldSystem* system) {
  if (std::find(m_systems.begin(), m_systems.end(), system) == m_systems.end()) m_systems.push_back(system);
}

void World::RemoveSystem(WorldSystem* system) {
  m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), system), m_systems.end());
}

void World::MergePendingComponents() {
  if (m_pendingComponents.empty()) return;
  size_t mid = m_components.size();
  for (Component* c : m_pendingComponents)
    if (c) m_components.push_back(c);
  m_pendingComponents.clear();
  // New components almost always sort last (execution order 0, newest sequence), so check
  // before paying for a merge.
  if (mid > 0 && mid < m_components.size() && m_components[mid - 1] &&
      ComesBefore(m_components[mid], m_components[mid - 1])) {
    std::stable_sort(m_components.begin() + static_cast<std::ptrdiff_t>(mid), m_components.end(), ComesBefore);
    // Removed entries (null) may sit in the old part; compact first so the merge compares
    // only live components.
    auto end = std::remove(m_components.begin(), m_components.end(), nullptr);
    m_components.erase(end, m_components.end());
    std::stable_sort(m_components.begin(), m_components.end(), ComesBefore);
    m_componentsRemoved = false;
  } else if (mid < m_components.size()) {
    std::stable_sort(m_components.begin() + static_cast<std::ptrdiff_t>(mid), m_components.end(), ComesBefore);
  }
  ReindexHooks();
}

void World::SetHookBits(size_t i, const Component* c) {
  const bool ready = c && c->m_enabledCalled && c->m_started;
  for (HookBits* b : {&m_fixedHooks, &m_updateHooks, &m_lateHooks})
    b->bits.Set(i, ready && !(c->m_emptyHooks & b->hook));
}

void World::ReindexHooks() {
  for (HookBits* b : {&m_fixedHooks, &m_updateHooks, &m_lateHooks}) b->bits.Reset(m_components.size());
  for (size_t i = 0; i < m_components.size(); ++i) {
    Component* c = m_components[i];
    if (c) c->m_hookIndex = static_cast<int>(i);
    SetHookBits(i, c);
  }
}

void World::RefreshHook(const Component& c) {
  const auto i = static_cast<size_t>(c.m_hookIndex);
  if (c.m_hookIndex >= 0 && i < m_components.size() && m_components[i] == &c) SetHookBits(i, &c);
}

void World::RunPendingStarts() {
  while (!m_startQueue.empty()) {
    m_scratch.clear();
    m_scratch.swap(m_startQueue);
    // Creation order breaks every tie, so a plain sort gives the stable order without the
    // buffer stable_sort allocates (objects spawned in play start here every few frames).
    std::sort(m_scratch.begin(), m_scratch.end(), ComesBefore);
    for (Component* c : m_scratch) {
      if (!c || c->m_started || !c->isActiveAndEnabled()) continue;
      c->m_started = true;
      RefreshHook(*c);
      c->Start();
    }
    m_scratch.clear();
  }
}

void World::RunHooks(HookBits& hooks, void (Component::*hook)()) {
  // The list does not change size here: new components wait in the pending list and removed
  // ones are only nulled until the end of the frame. A hook may switch later components on or
  // off; the walk sees that.
  hooks.bits.ForEach([&](size_t i) {
    Component* c = m_components[i];
    // A set bit means OnEnable ran without a matching OnDisable and Start ran: the component is
    // enabled and its object active in the hierarchy (activation changes always pass through
    // ComponentActivation), except for an object waiting to be destroyed, whose deactivation
    // skips the hooks.
    if (!c || !c->m_enabledCalled || !c->m_started || c->m_gameObject->destroyed()) return;
    (c->*hook)();
    // Reached the empty default: the class has no such hook; never call it here again.
    if (c->m_emptyHooks & hooks.hook) hooks.bits.Set(i, false);
  });
}

void World::FixedStep() {
  Time::inFixedStep = true;
  Time::deltaTime = Time::kFixedDeltaTime;
  Time::fixedTime += Time::kFixedDeltaTime;
  Time::time = Time::fixedTime;
  MergePendingComponents();
  RunPendingStarts();
  RunHooks(m_fixedHooks, &Component::FixedUpdate);
  RunRoutines(Routine::WaitKind::Fixed);
  for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->FixedTweens(Time::kFixedDeltaTime);
  for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->PhysicsStep(Time::kFixedDeltaTime);
  Time::inFixedStep = false;
}

void World::Frame(float unscaledDeltaTime, bool render) {
  float udt = std::clamp(unscaledDeltaTime, 0.0f, Time::kMaxFrameTime);
  ++Time::frameCount;
  Time::unscaledDeltaTime = udt;
  Time::unscaledTime += udt;
  const float scaled = udt * std::max(0.0f, Time::timeScale);

  MergePendingComponents();
  RunPendingStarts();

  m_accumulator += scaled;
  int steps = 0;
  constexpr double kEps = 1e-7;
  while (m_accumulator + kEps >= Time::kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    FixedStep();
    m_accumulator -= Time::kFixedDeltaTime;
    ++steps;
  }
  if (steps == kMaxFixedStepsPerFrame && m_accumulator > Time::kFixedDeltaTime)
    m_accumulator = Time::kFixedDeltaTime * 0.5;  // catch-up cap: drop what we could not simulate
  if (m_accumulator < 0.0) m_accumulator = 0.0;
  m_lastFixedSteps = steps;
  m_alpha = static_cast<float>(m_accumulator / Time::kFixedDeltaTime);

  m_scaledTime += scaled;
  Time::deltaTime = scaled;
  Time::time = m_scaledTime;

  MergePendingComponents();
  RunPendingStarts();
  RunHooks(m_updateHooks, &Component::Update);
  RunRoutines(Routine::WaitKind::Frame);
  for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->FrameTweens();

  MergePendingComponents();
  RunPendingStarts();
  RunHooks(m_lateHooks, &Component::LateUpdate);

  if (render)
    for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->Render(m_alpha);

  ReleaseDestroyed();
  if (m_routinesStopped) SweepRoutines();
}

void World::BroadcastApplicationPause(bool paused) {
  MergePendingComponents();
  const size_t n = m_components.size();
  // Only what is live hears it: a hidden screen must not act on the pause (the in-game HUD,
  // hidden under another screen, would pause a game it is not showing).
  for (size_t i = 0; i < n; ++i)
    if (Component* c = m_components[i]; c && c->awoken() && c->isActiveAndEnabled() && !c->gameObject().destroyed())
      c->OnApplicationPause(paused);
}

void World::BroadcastApplicationQuit() {
  MergePendingComponents();
  const size_t n = m_components.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = m_components[i]; c && c->awoken() && !c->gameObject().destroyed()) c->OnApplicationQuit();
}

// ---- routines ----

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  if (!owner.gameObject().activeInHierarchy() || owner.gameObject().destroyed()) {
    Log::Warningf("routine not started: object '{}' is inactive", owner.gameObject().name());
    h.destroy();
    return 0;
  }
  RoutineEntry e{h, &owner, m_nextRoutineId++};
  h.resume();
  if (h.done()) {
    h.destroy();
    return e.id;
  }
  (m_runningRoutines ? m_newRoutines : m_routines).push_back(e);
  return e.id;
}

void World::StopRoutine(RoutineId id) {
  for (auto& e : m_routines)
    if (e.id == id && !e.stopped) e.stopped = m_routinesStopped = true;
  for (auto& e : m_newRoutines)
    if (e.id == id && !e.stopped) e.stopped = m_routinesStopped = true;
}

void World::StopRoutines(const Component& owner) {
  for (auto& e : m_routines)
    if (e.owner == &owner && !e.stopped) e.stopped = m_routinesStopped = true;
  for (auto& e : m_newRoutines)
    if (e.owner == &owner && !e.stopped) e.stopped = m_routinesStopped = true;
}

int World::activeRoutineCount() const {
  int n = 0;
  for (const auto& e : m_routines) n += e.stopped ? 0 : 1;
  for (const auto& e : m_newRoutines) n += e.stopped ? 0 : 1;
  return n;
}

void World::RunRoutines(Routine::WaitKind phase) {
  m_runningRoutines = true;
  const size_t n = m_routines.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = m_routines[i];
    if (e.stopped) continue;
    auto& p = e.handle.promise();
    bool due = false;
    if (phase == Routine::WaitKind::Fixed) {
      due = p.waitKind == Routine::WaitKind::Fixed;
    } else {
      switch (p.waitKind) {
        case Routine::WaitKind::GameTime:
          due = Time::time + 1e-9 >= p.wakeAt;
          break;
        case Routine::WaitKind::RealTime:
          due = Time::unscaledTime + 1e-9 >= p.wakeAt;
          break;
        case Routine::WaitKind::Frame:
          due = static_cast<double>(Time::frameCount) >= p.wakeAt;
          break;
        default:
          break;
      }
    }
    if (!due) continue;
    e.handle.resume();
    // The entry may have moved if the routine started another one; re-index.
    RoutineEntry& again = m_routines[i];
    if (again.handle.done()) again.stopped = m_routinesStopped = true;
  }
  m_runningRoutines = false;
  for (auto& e : m_newRoutines) m_routines.push_back(e);
  m_newRoutines.clear();
}

void World::SweepRoutines() {
  m_routinesStopped = false;
  auto dead = [](RoutineEntry& e) {
    if (!e.stopped) return false;
    e.handle.destroy();
    return true;
  };
  m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(), dead), m_routines.end());
}

// ---- release ----

void World::ReleaseDestroyed() {
  while (!m_destroyQueue.empty()) {
    GameObject* go = Get(m_destroyQueue.back());
    m_destroyQueue.pop_back();
    if (!go) continue;
    go->transform().SetParent(nullptr, true);
    ReleaseTree(*go);
  }
  if (m_componentsRemoved) {
    m_components.erase(std::remove(m_components.begin(), m_components.end(), nullptr), m_components.end());
    m_componentsRemoved = false;
    ReindexHooks();
  }
}

void World::ReleaseTree(GameObject& root) {
  // Every hook of the tree runs before any object of it is freed, so that a parent's OnDisable
  // or OnDestroy may still reach its children (unsubscribe from a child's event, say).
  // Children come before their parents, newest first.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    order.push_back(go);
    // Oldest child on top, so that the reversed list has the newest subtree first.
    const auto& children = go->transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  std::reverse(order.begin(), order.end());
  for (GameObject* go : order) {
    for (auto& up : go->m_components) {
      Component* c = up.get();
      if (c->m_enabledCalled) {
        c->m_enabledCalled = false;
        RefreshHook(*c);
        c->OnDisable();
      }
      if (c->m_awoken) c->OnDestroy();
      StopRoutines(*c);
    }
  }
  for (GameObject* go : order) {
    // Its listed children are gone by now; objects a hook hung under it since stay in the scene.
    while (!go->transform().children().empty())
      go->transform().children().back()->gameObject().transform().SetParent(nullptr, true);
    go->transform().SetParent(nullptr, true);
    FreeObject(*go);
  }
}

void World::FreeObject(GameObject& object) {
  // Constant work per component (its place in the hook list is known), so releasing the whole
  // scene at shutdown is linear in its size.
  for (auto& up : object.m_components) {
    Component* c = up.get();
    const auto i = static_cast<size_t>(c->m_hookIndex);
    if (c->m_hookIndex >= 0 && i < m_components.size() && m_components[i] == c) {
      SetHookBits(i, nullptr);
      m_components[i] = nullptr;
      m_componentsRemoved = true;
    } else if (c->m_hookIndex < 0) {
      std::replace(m_pendingComponents.begin(), m_pendingComponents.end(), c, static_cast<Component*>(nullptr));
    }
    c->m_hookIndex = -1;
    if (!c->m_started) std::replace(m_startQueue.begin(), m_startQueue.end(), c, static_cast<Component*>(nullptr));
    std::replace(m_scratch.begin(), m_scratch.end(), c, static_cast<Component*>(nullptr));
  }
  for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->ObjectReleased(object);
  // Routines that belonged to these components must not outlive them.
  if (m_routinesStopped) SweepRoutines();
  Slot& s = m_slots[object.id().slot];
  std::uint32_t slot = object.id().slot;
  s.object.reset();
  ++s.generation;
  m_freeSlots.push_back(slot);
}

int ComponentOrder::Order(const Component* c) { return c->m_order; }
std::uint64_t ComponentOrder::Seq(const Component* c) { return c->m_sequence; }

}  // namespace engine
