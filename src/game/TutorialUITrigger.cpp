/*
 * Carries four hint flags from data to the tutorial screen. Deserialize fills them from the
 * template, Load then takes the section document's values, and Save writes them back. When a
 * collider on one of the ninja's layers enters, the flags choose which hint TutorialManager plays.
 */
#include "game/TutorialUITrigger.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/TutorialManager.h"
#include "level/SectionItemReader.h"
#include "level/SectionItemWriter.h"

void TutorialUITrigger::Deserialize(const engine::Fields& fields) {
  fields.GetLayerMask("m_NinjaLayer", m_NinjaLayer);
  fields.Get("showSwipeUp", showSwipeUp);
  fields.Get("showSwipeDoubleUp", showSwipeDoubleUp);
  fields.Get("showSwipeDown", showSwipeDown);
  fields.Get("showShootTap", showShootTap);
}

// The flag names must stay the same as those Load reads, or a saved section would lose its hints.
engine::GameObject& TutorialUITrigger::Save(SectionItemWriter& document) {
  engine::GameObject& go = LevelItem::Save(document);
  document.WriteBool("showSwipeUp", showSwipeUp);
  document.WriteBool("showSwipeDoubleUp", showSwipeDoubleUp);
  document.WriteBool("showSwipeDown", showSwipeDown);
  document.WriteBool("showShootTap", showShootTap);
  return go;
}

void TutorialUITrigger::Load(const SectionItemReader& document, engine::Vec2 offset) {
  LevelItem::Load(document, offset);
  showSwipeUp = document.ReadBool("showSwipeUp");
  showSwipeDoubleUp = document.ReadBool("showSwipeDoubleUp");
  showSwipeDown = document.ReadBool("showSwipeDown");
  showShootTap = document.ReadBool("showShootTap");
}

void TutorialUITrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  // The mask has one bit per layer: layer 8 tests 1u << 8, which is 256. A mask of 0 lets nothing
  // through.
  if (m_NinjaLayer & (1u << other.gameObject().layer())) PlayHint();
}

void TutorialUITrigger::PlayHint() const {
  if (showSwipeUp)
    TutorialManager::PlaySwipeUp();
  else if (showSwipeDoubleUp)
    TutorialManager::PlaySwipeDoubleUp();
  else if (showSwipeDown)
    TutorialManager::PlaySwipeDown();
  else if (showShootTap)
    TutorialManager::PlayShootTap();
}
