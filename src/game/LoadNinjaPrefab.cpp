/*
 * Creates the ninja from a configured template, hands it to the level, camera, input and meter
 * components that use it, and leaves it frozen, or inactive when it has no Ninja component.
 */
#include "game/LoadNinjaPrefab.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "player/Ninja.h"
#include "player/NinjaInput.h"
#include "player/ShurikenMeter.h"
#include "player/SlideMeter.h"
#include "player/SwipeDetector.h"
#include "presentation/CameraFollow.h"

void LoadNinjaPrefab::Deserialize(const engine::Fields& fields) { fields.Get("ninjaPrefab", ninjaPrefab); }

void LoadNinjaPrefab::Awake() {
  // Without a template nothing is wired, so LevelManager's ninja stays as it was, null by default.
  if (ninjaPrefab.empty()) return;
  engine::GameObject* go =
      engine::Templates::Instantiate(world(), ninjaPrefab, transform().position(), transform().rotation());
  if (!go) return;
  LevelManager* lm = LevelManager::instance;
  // Stored even when the object has no Ninja, since travel distance needs only its x.
  if (lm) lm->ninjaObject = go->id();

  Ninja* ninja = go->GetComponent<Ninja>();
  if (ninja) {
    if (cameraFollow) cameraFollow->target = ninja->cameraTarget;
    if (lm) lm->ninja = ninja;
    ninja->startingPosition = transform().position();
  }
  if (auto* input = go->GetComponent<NinjaInput>()) {
    // The detector is assigned before Init, so it is already in place when Init runs.
    input->swipeDetector = swipeDetector;
    input->Init();
    if (GameManager::instance) GameManager::instance->ninjaInput = input;
  }
  if (auto* meter = go->GetComponent<ShurikenMeter>())
    if (shurikenSlider) meter->slider = shurikenSlider.get();
  if (auto* meter = go->GetComponent<SlideMeter>())
    if (slideSlider) meter->slider = slideSlider.get();
  if (ninja) {
    go->transform().SetLocalPosition(transform().localPosition());
    ninja->FreezeNinja();
  } else {
    // With no Ninja to freeze, the whole object is switched off instead.
    go->SetActive(false);
  }
}
