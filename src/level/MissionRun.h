// What the level's objects, the ninja and the screens ask of the mission run. The run itself
// (LevelManager, game/) lives above them all and installs itself here when it wakes; until one
// has, a run that does nothing answers (no section placed, no ninja, no pick-up due, distance 0).
#pragma once

#include "progress/MissionData.h"

namespace engine {
class GameObject;
}

class MissionRun {
 public:
  virtual ~MissionRun() = default;

  /// The installed run, or the do-nothing run.
  static MissionRun& Current();
  /// Installs `run` for every later call (null: the do-nothing run). The caller keeps it alive
  /// while it is installed.
  static void Install(MissionRun* run);

  // --- Asked by the level's objects and the ninja ---
  /// The ground collector met a section's spawn marker: the marker goes back and the next
  /// section is placed.
  virtual void SectionMarkerReached(engine::GameObject& /*marker*/) {}
  /// Whether `object` is the run's ninja (also a plain body standing in for it).
  virtual bool IsRunNinja(const engine::GameObject& /*object*/) const { return false; }
  /// A plain body standing in for the ninja reached the win trigger.
  virtual void StandInReachedGoal() {}
  /// The ninja lost its last life: the run ends lost.
  virtual void NinjaLost() {}
  /// Whether a popped lantern drops a magnet (a seeker) now; true moves the next one on.
  virtual bool TakeMagnetPickup() { return false; }
  virtual bool TakeSeekerPickup() { return false; }
  /// A shuriken popped a lantern (the tutorial's shooting lesson stops repeating).
  virtual void LanternPopped() {}

  // --- Asked by the screens ---
  /// The ninja's x × 10, truncated; 0 while x is negative or without a ninja.
  virtual int TravelDistance() const { return 0; }
  /// Progress of an Infiltration run scaled to `goal`, at most truncate(goal).
  virtual int InfiltrationDistance(float /*goal*/) const { return 0; }
  /// The mission record being played.
  virtual MissionData Mission() const { return {}; }
  /// The player left the run: every level object goes back, the ninja stops.
  virtual void LeaveLevel() {}
  /// The continue offer was declined: the run ends lost.
  virtual void DeclineContinue() {}
  /// The continue offer was taken: the run goes on from the last checkpoint.
  virtual void ContinueRun() {}
};
