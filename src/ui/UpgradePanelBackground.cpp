/*
 * Switches an image between a background and randomly picked lightning sprites. Two countdowns
 * drive it, drawn together at the start and again whenever a flash ends. Each Update does one of
 * three things: end the flash, start one, or run down the hold time.
 */
#include "ui/UpgradePanelBackground.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "services/SoundEffects.h"

void UpgradePanelBackground::Deserialize(const engine::Fields& fields) {
  std::string name;
  if (fields.Get("backgroundTexture", name)) backgroundTexture = engine::Sprites::Get(name);
  std::vector<std::string> names;
  if (fields.Get("lightningTexture", names))
    for (const std::string& n : names)
      if (const engine::Sprite* s = engine::Sprites::Get(n)) lightningTexture.push_back(s);
  fields.Get("flashTimeMin", flashTimeMin);
  fields.Get("flashTimeMax", flashTimeMax);
  fields.Get("nextFlashMin", nextFlashMin);
  fields.Get("nextFlashMax", nextFlashMax);
  // The minimum wins over a smaller maximum: 0.5 and 0.3 become 0.5 and 0.5, so Range gets its
  // bounds in order.
  if (flashTimeMax < flashTimeMin) {
    fields.Error("flashTimeMax", "is below flashTimeMin; using flashTimeMin");
    flashTimeMax = flashTimeMin;
  }
  if (nextFlashMax < nextFlashMin) {
    fields.Error("nextFlashMax", "is below nextFlashMin; using nextFlashMin");
    nextFlashMax = nextFlashMin;
  }
}

void UpgradePanelBackground::ShowTexture(const engine::Sprite* sprite) {
  // A null sprite leaves the current picture in place.
  if (image && sprite) image->SetSprite(sprite);
}

void UpgradePanelBackground::DrawNextFlash() {
  nextFlashIn = engine::Random::Range(nextFlashMin, nextFlashMax);
  holdFlashFor = engine::Random::Range(flashTimeMin, flashTimeMax);
}

void UpgradePanelBackground::Start() {
  ShowTexture(backgroundTexture);
  DrawNextFlash();
}

void UpgradePanelBackground::Update() {
  const float dt = engine::Time::unscaledDeltaTime;
  if (showingLightning && holdFlashFor <= 0.0f) {
    showingLightning = false;
    ShowTexture(backgroundTexture);
    DrawNextFlash();
  } else if (nextFlashIn <= 0.0f && !showingLightning) {
    showingLightning = true;
    ++m_flashes;
    // Without lightning sprites the picture stays, yet the flash is still counted and heard.
    if (!lightningTexture.empty())
      ShowTexture(
          lightningTexture[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lightningTexture.size())))]);
    SoundEffects::PlaySoundFX(SoundEffects::soundList.lightning);
  } else {
    // Also runs while waiting: with a wait of 0.1 and a hold of 0.4, about 0.3 seconds of
    // lightning remain.
    holdFlashFor -= dt;
  }
  nextFlashIn -= dt;
}
