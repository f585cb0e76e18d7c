/*
 * Switches the follow camera off once the ninja, or the mission run's own ninja object, enters.
 */
#include "objects/WinStopCamera.h"

#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "level/MissionRun.h"
#include "player/Ninja.h"
#include "presentation/CameraFollow.h"

void WinStopCamera::Deserialize(const engine::Fields& fields) { fields.GetLayerMask("m_NinjaLayer", m_NinjaLayer); }

void WinStopCamera::OnTriggerEnter2D(engine::Collider2D& other) { Touch(other.gameObject()); }

void WinStopCamera::Touch(engine::GameObject& other) {
  if (!(m_NinjaLayer & (1u << other.layer()))) return;
  // An object on a matching layer that is neither kind of ninja leaves the camera running.
  const bool isNinja = other.GetComponent<Ninja>() || MissionRun::Current().IsRunNinja(other);
  if (isNinja) CameraFollow::SetCameraActive(false);
}
