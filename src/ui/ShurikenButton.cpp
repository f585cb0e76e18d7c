#include "ui/ShurikenButton.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "presentation/HXSpriteAnimation.h"

void ShurikenButton::Deserialize(const engine::Fields& fields) {
  fields.Get("shurikenImage", m_imagePath);
  fields.Get("newImage", m_newPath);
  fields.Get("lockImage", m_lockPath);
  fields.Get("selectedButtonSprite", selectedButtonSprite);
  fields.Get("unSelectedButtonSprite", unSelectedButtonSprite);
}

void ShurikenButton::Awake() { Resolve(); }

void ShurikenButton::Resolve() {
  if (m_resolved) return;
  m_resolved = true;
  auto find = [this](const std::string& path, const char* key) -> engine::GameObject* {
    if (path.empty()) return nullptr;
    engine::Transform* t = transform().Find(path);
    if (!t) engine::Log::Errorf("{}: ShurikenButton's '{}' = '{}' is not below it", gameObject().name(), key, path);
    return t ? &t->gameObject() : nullptr;
  };
  button = GetComponent<engine::Button>();
  if (engine::GameObject* g = find(m_imagePath, "shurikenImage")) shurikenImage = g->GetComponent<engine::Image>();
  newImage = find(m_newPath, "newImage");
  lockImage = find(m_lockPath, "lockImage");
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

bool ShurikenButton::isNew() const { return newImage && newImage->activeSelf(); }
