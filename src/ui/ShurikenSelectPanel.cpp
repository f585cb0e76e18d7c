#include "ui/ShurikenSelectPanel.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "ui/LoadShurikenButtons.h"

void ShurikenSelectPanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  fields.Get("buttonLoader", m_loaderPath);
}

void ShurikenSelectPanel::Awake() {
  engine::Transform* t = m_loaderPath.empty() ? nullptr : transform().Find(m_loaderPath);
  buttonLoader = t ? t->gameObject().GetComponent<LoadShurikenButtons>() : nullptr;
  if (!buttonLoader)
    engine::Log::Errorf("{}: ShurikenSelectPanel's 'buttonLoader' = '{}' is not a shuriken list below it",
                        gameObject().name(), m_loaderPath);
}

bool ShurikenSelectPanel::BackButtonPressed() { return true; }
