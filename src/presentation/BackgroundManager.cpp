#include "presentation/BackgroundManager.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

BackgroundResources BackgroundResources::Read(const engine::Fields& fields) {
  BackgroundResources r;
  fields.Get("background", r.background);
  fields.Get("layer1", r.layer1);
  fields.Get("layer2", r.layer2);
  fields.Get("layer3", r.layer3);
  if (r.background.empty()) fields.Error("background", "a backdrop needs a background; this one shows none");
  return r;
}

void BackgroundManager::Deserialize(const engine::Fields& fields) {
  auto read = [&fields](const char* key, BackgroundResources& out) {
    if (fields.Has(key)) out = BackgroundResources::Read(fields.Child(key));
    else fields.Error(key, "backdrop is missing; it shows nothing");
  };
  read("templeBackground", templeBackground);
  read("bambooBackground", bambooBackground);
  read("fujiBackground", fujiBackground);
  read("villageBackground", villageBackground);
  read("forestBackground", forestBackground);
  read("gardensBackground", gardensBackground);
}

void BackgroundManager::Awake() {
  if (!instance) instance = this;
  if (!mainCameraTransform) mainCameraTransform = &transform();
  if (instance == this) SetTempleBackground();
}

void BackgroundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

engine::GameObject* BackgroundManager::background() const { return world().Get(go_background); }

engine::GameObject* BackgroundManager::layer(int i) const {
  switch (i) {
    case 1: return world().Get(go_layer1);
    case 2: return world().Get(go_layer2);
    case 3: return world().Get(go_layer3);
    default: return nullptr;
  }
}

engine::GameObject* BackgroundManager::Create(const std::string& name) {
  if (name.empty()) return nullptr;
  return engine::Templates::Instantiate(world(), std::string(kFolder) + name, mainCameraTransform->position(), 0.0f,
                                        mainCameraTransform);
}

void BackgroundManager::SetBackground(const BackgroundResources& r) {
  for (engine::ObjectId* id : {&go_background, &go_layer1, &go_layer2, &go_layer3}) {
    if (engine::GameObject* go = world().Get(*id)) world().Destroy(go);
    *id = {};
  }
  if (engine::GameObject* go = Create(r.background)) {
    go->transform().SetLocalPosition({0.0f, 0.0f});
    go_background = go->id();
  }
  engine::ObjectId* slots[] = {&go_layer1, &go_layer2, &go_layer3};
  const std::string* names[] = {&r.layer1, &r.layer2, &r.layer3};
  for (int i = 0; i < 3; ++i)
    if (engine::GameObject* go = Create(*names[i])) {
      go->transform().SetLocalPosition({0.0f, 0.0f});
      *slots[i] = go->id();
    }
}

void BackgroundManager::SetTempleBackground() {
  if (instance) instance->SetBackground(instance->templeBackground);
}
void BackgroundManager::SetBambooBackground() {
  if (instance) instance->SetBackground(instance->bambooBackground);
}
void BackgroundManager::SetFujiBackground() {
  if (instance) instance->SetBackground(instance->fujiBackground);
}
void BackgroundManager::SetVillageBackground() {
  if (instance) instance->SetBackground(instance->villageBackground);
}
void BackgroundManager::SetForestBackground() {
  if (instance) instance->SetBackground(instance->forestBackground);
}
void BackgroundManager::SetGardenBackground() {
  if (instance) instance->SetBackground(instance->gardensBackground);
}
