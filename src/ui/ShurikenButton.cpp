/*
 * Draws one list entry from separate locked, selected and new states, each with a setter that
 * touches only its own parts. InitShurikenButton fills in the picture and clears the badge but
 * leaves lock and selection as they were. These methods call Resolve first, so they also work
 * before Awake has run.
 */
#include "ui/ShurikenButton.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "presentation/HXSpriteAnimation.h"

void ShurikenButton::Deserialize(const engine::Fields& fields) {
  fields.Get("selectedButtonSprite", selectedButtonSprite);
  fields.Get("unSelectedButtonSprite", unSelectedButtonSprite);
}

void ShurikenButton::Awake() { Resolve(); }

void ShurikenButton::Resolve() {
  if (m_resolved) return;
  // Set before the lookup and whatever it finds, so the search runs once; without a Button the
  // pointer stays null, which SetLocked checks for.
  m_resolved = true;
  button = GetComponent<engine::Button>();
}

void ShurikenButton::InitShurikenButton(const ShurikenData& shurikenData) {
  Resolve();
  m_shurikenData = shurikenData;
  if (shurikenImage) {
    const HXSpriteAnimation* spin = HXSpriteAnimation::Load(shurikenData.animationName());
    if (spin && !spin->sprites.empty()) {
      shurikenImage->SetSprite(spin->sprites.front());
      shurikenImage->SetNativeSize();
    }
  }
  SetNew(false);
}

void ShurikenButton::SetLocked(bool locked) {
  Resolve();
  m_locked = locked;
  if (shurikenImage) shurikenImage->SetColor(locked ? engine::Color::Black() : engine::Color::White());
  if (button) button->SetInteractable(!locked);
  if (lockImage) lockImage->SetActive(locked);
}

void ShurikenButton::SetSelected(bool selected) {
  Resolve();
  m_selected = selected;
  const std::string& sprite = selected ? selectedButtonSprite : unSelectedButtonSprite;
  if (auto* frame = GetComponent<engine::Image>(); frame && !sprite.empty()) frame->SetSprite(sprite);
}

void ShurikenButton::SetNew(bool isNew) {
  Resolve();
  if (newImage) newImage->SetActive(isNew);
}

// The badge object's active flag is the only store of this state, so without a badge the answer is
// false even after SetNew(true).
bool ShurikenButton::isNew() const { return newImage && newImage->activeSelf(); }
