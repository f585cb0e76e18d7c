#include "game/LoadNinjaPrefab.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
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

void LoadNinjaPrefab::Deserialize(const engine::Fields& fields) {
  fields.Get("ninjaPrefab", ninjaPrefab);
  fields.Get("cameraFollow", cameraFollow);
  fields.Get("swipeDetector", swipeDetector);
  fields.Get("shurikenSlider", shurikenSlider);
  fields.Get("slideSlider", slideSlider);
}

template <typename T>
T* LoadNinjaPrefab::FindInScene(const std::string& path, const char* key) const {
  if (path.empty()) return nullptr;
  engine::GameObject* go = world().FindPath(path);
  T* found = go ? go->GetComponent<T>() : nullptr;
  if (!found)
    engine::Log::Errorf("LoadNinjaPrefab on '{}': {} '{}' names no such object in the scene", gameObject().name(), key,
                        path);
  return found;
}

void LoadNinjaPrefab::Awake() {
  if (ninjaPrefab.empty()) return;
  engine::GameObject* go =
      engine::Templates::Instantiate(world(), ninjaPrefab, transform().position(), transform().rotation());
  if (!go) return;
  LevelManager* lm = LevelManager::instance;
  if (lm) lm->ninjaObject = go->id();

  Ninja* ninja = go->GetComponent<Ninja>();
  if (ninja) {
    if (auto* camera = FindInScene<CameraFollow>(cameraFollow, "cameraFollow")) camera->target = ninja->cameraTarget;
    if (lm) lm->ninja = ninja;
    ninja->startingPosition = transform().position();
  }
  if (auto* input = go->GetComponent<NinjaInput>()) {
    input->swipeDetector = FindInScene<SwipeDetector>(swipeDetector, "swipeDetector");
    input->Init();
    if (GameManager::instance) GameManager::instance->ninjaInput = input;
  }
  if (auto* meter = go->GetComponent<ShurikenMeter>())
    if (auto* image = FindInScene<engine::Image>(shurikenSlider, "shurikenSlider")) meter->slider = image;
  if (auto* meter = go->GetComponent<SlideMeter>())
    if (auto* image = FindInScene<engine::Image>(slideSlider, "slideSlider")) meter->slider = image;
  if (ninja) {
    go->transform().SetLocalPosition(transform().localPosition());
    ninja->FreezeNinja();
  } else {
    go->SetActive(false);
  }
}
