#include "game/TutorialWin.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/TutorialManager.h"

void TutorialWin::Deserialize(const engine::Fields& fields) { fields.GetLayerMask("m_NinjaLayer", m_NinjaLayer); }

void TutorialWin::OnTriggerEnter2D(engine::Collider2D& other) {
  // Contact hooks run after the physics step, so the section may be rebuilt from here.
  if (m_NinjaLayer & (1u << other.gameObject().layer())) TutorialManager::StartNextTutorial();
}
