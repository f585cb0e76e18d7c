/*
 * Reports that the goal was reached, either to the Ninja itself or, for an object without one, to
 * the mission run.
 */
#include "objects/WinGameTrigger.h"

#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "level/MissionRun.h"
#include "player/Ninja.h"

void WinGameTrigger::Deserialize(const engine::Fields& fields) { fields.GetLayerMask("m_NinjaLayer", m_NinjaLayer); }

void WinGameTrigger::OnTriggerEnter2D(engine::Collider2D& other) { Touch(other.gameObject()); }

void WinGameTrigger::Touch(engine::GameObject& other) {
  // Layer 9, for example, passes when bit 9 (value 512) of m_NinjaLayer is set.
  if (!(m_NinjaLayer & (1u << other.layer()))) return;
  if (Ninja* ninja = other.GetComponent<Ninja>()) {
    ninja->TriggerWinFlag();
    return;
  }
  if (MissionRun::Current().IsRunNinja(other)) MissionRun::Current().StandInReachedGoal();
}
