// The shuriken catalogue at run time: the loaded designs, which ones the player owns, and the
// design in use. All state is static; one scene object "ShurikenManager" carries the component.
#pragma once

#include "engine/core/Component.h"
#include "player/ShurikenData.h"
#include "player/ShurikenList.h"

class ShurikenManager : public engine::Component {
 public:
  /// Loads "Shuriken/_ShurikenList" and rebuilds the unlock flags and the design in use from
  /// PlayerStats (which must be initialised). Once per game; later calls change nothing.
  static void Initialize();
  /// Initialises from a given catalogue instead of the resource (tests, tools).
  static void InitializeWith(ShurikenList list);
  static ShurikenManager* instance() { return s_instance; }
  /// Forgets the catalogue (tests).
  static void Shutdown();
  /// Shutdown with the scene already gone (the process-wide reset): the next Initialize reads
  /// the catalogue and the save's unlocks again.
  static void ResetProcessState();

  static const ShurikenList& shurikenList() { return s_shurikenList; }
  /// The design in use.
  static const ShurikenData& GetShuriken();
  /// The first design with `id`; the catalogue's first design when none has it.
  static const ShurikenData& GetShuriken(int id);
  /// Makes `data` the design in use and stores its id as PlayerStats' current shuriken.
  static void SetCurrentShuriken(const ShurikenData& data);
  /// Marks the first design with `id` as owned and records it in PlayerStats; an unknown id
  /// changes nothing.
  static void UnlockNewShuriken(int id);
  /// A locked design's id, uniform among the locked ones (global generator); -1 when every
  /// design is owned.
  static int GetRandomShurikenID();

  void OnDestroy() override;

 private:
  static ShurikenManager* s_instance;
  static ShurikenList s_shurikenList;
  static ShurikenData s_currentShuriken;
  static bool s_initialized;
};
