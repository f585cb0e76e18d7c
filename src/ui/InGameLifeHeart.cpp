/*
 * Looks up both sprites by name once in Awake, then only swaps the Image's override sprite or its
 * enabled flag as callers ask.
 */
#include "ui/InGameLifeHeart.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"

void InGameLifeHeart::Deserialize(const engine::Fields& fields) {
  fields.Get("fullHeart", m_fullName);
  fields.Get("emptyHeart", m_emptyName);
}

void InGameLifeHeart::Awake() {
  heartImage = gameObject().GetComponent<engine::Image>();
  fullHeart = engine::Sprites::Get(m_fullName);
  emptyHeart = engine::Sprites::Get(m_emptyName);
}

void InGameLifeHeart::SetHeart(bool full) {
  m_full = full;
  if (heartImage) heartImage->SetOverrideSprite(full ? fullHeart : emptyHeart);
}

bool InGameLifeHeart::IsHeartFull() const { return m_full; }

void InGameLifeHeart::HideImage(bool hide) {
  if (heartImage) heartImage->SetEnabled(!hide);
}

// Without an Image the heart counts as shown, so a missing image is not taken for a blink.
bool InGameLifeHeart::IsImageShown() const { return !heartImage || heartImage->enabled(); }
