/*
 * Holds the catalogue and the design in use in statics and keeps them in step with PlayerStats.
 * Initialize loads the list and InitializeWith does the setup, once until Shutdown. Ownership is
 * read back from PlayerStats at setup, and later unlocks and selections are written to both sides.
 */
#include "player/ShurikenManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "progress/PlayerStats.h"

ShurikenManager* ShurikenManager::s_instance = nullptr;
ShurikenList ShurikenManager::s_shurikenList;
// A copy and not a pointer into the list, so its unlocked flag has to be updated separately.
ShurikenData ShurikenManager::s_currentShuriken;
bool ShurikenManager::s_initialized = false;

namespace {
constexpr const char* kListPath = "Shuriken/_ShurikenList";
}

void ShurikenManager::Initialize() {
  if (s_initialized) return;
  const nlohmann::json* json = engine::Resources::LoadJson(kListPath);
  InitializeWith(json ? ShurikenList::FromJson(*json, kListPath) : ShurikenList{});
}

void ShurikenManager::InitializeWith(ShurikenList list) {
  if (s_initialized) return;
  s_initialized = true;
  // Without a current world there is no component, but the static catalogue works all the same.
  if (engine::World* world = engine::World::current())
    s_instance = world->CreateGameObject("ShurikenManager")->AddComponent<ShurikenManager>();
  s_shurikenList = std::move(list);
  if (s_shurikenList.shurikens.empty())
    engine::Log::DataError(kListPath, "shurikens", "the catalogue has no design; the default star is used");
  // Flags from the catalogue are dropped, since ownership comes from PlayerStats.
  for (ShurikenData& s : s_shurikenList.shurikens) s.unlocked = false;
  // Needs the list in place. If the saved id is not in the catalogue, the first design is chosen
  // and its id replaces the saved one.
  SetCurrentShuriken(GetShuriken(PlayerStats::CurrentShuriken()));
  // The design with id 0 is owned from the start, whatever the save holds.
  UnlockNewShuriken(0);
  // Copy first: unlocking appends to this same list when an id is new to it.
  const std::vector<int> owned = PlayerStats::GetUnlockedShurikens();
  for (int id : owned) UnlockNewShuriken(id);
}

void ShurikenManager::Shutdown() {
  s_shurikenList = {};
  s_currentShuriken = {};
  s_initialized = false;
  if (s_instance) {
    ShurikenManager* instance = s_instance;
    // Cleared before the destruction, so instance() stops returning the object and OnDestroy finds
    // nothing left to clear.
    s_instance = nullptr;
    if (!instance->gameObject().destroyed()) instance->world().Destroy(&instance->gameObject());
  }
}

void ShurikenManager::ResetProcessState() {
  s_instance = nullptr;  // went with its scene
  Shutdown();
}

const ShurikenData& ShurikenManager::GetShuriken() { return s_currentShuriken; }

const ShurikenData& ShurikenManager::GetShuriken(int id) {
  // Static, so the returned reference stays valid when the catalogue is empty.
  static const ShurikenData kNone;
  for (const ShurikenData& s : s_shurikenList.shurikens)
    if (s.id == id) return s;
  return s_shurikenList.shurikens.empty() ? kNone : s_shurikenList.shurikens.front();
}

void ShurikenManager::SetCurrentShuriken(const ShurikenData& data) {
  s_currentShuriken = data;
  PlayerStats::SetCurrentShuriken(data.id);
}

void ShurikenManager::UnlockNewShuriken(int id) {
  for (ShurikenData& s : s_shurikenList.shurikens)
    if (s.id == id) {
      s.unlocked = true;
      if (s_currentShuriken.id == id) s_currentShuriken.unlocked = true;
      PlayerStats::UnlockNewShuriken(id);
      return;
    }
}

int ShurikenManager::GetRandomShurikenID() {
  std::vector<int> locked;
  for (const ShurikenData& s : s_shurikenList.shurikens)
    if (!s.unlocked) locked.push_back(s.id);
  if (locked.empty()) return -1;
  // Relies on Range leaving out its upper end: with 3 locked designs the index is 0, 1 or 2. The
  // empty case has already returned.
  return locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
}

void ShurikenManager::OnDestroy() {
  // Another instance may have taken the slot, so only its own pointer is cleared.
  if (s_instance == this) s_instance = nullptr;
}
