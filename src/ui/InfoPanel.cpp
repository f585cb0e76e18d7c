#include "ui/InfoPanel.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "progress/PlayerStats.h"

void InfoPanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  fields.Get("goldAmountText", m_goldPath);
  fields.Get("gemAmountText", m_gemPath);
}

void InfoPanel::Awake() {
  auto find = [this](const std::string& path) -> engine::Text* {
    engine::Transform* t = path.empty() ? nullptr : transform().Find(path);
    return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
  };
  m_gold = find(m_goldPath);
  m_gems = find(m_gemPath);
}

void InfoPanel::SetInfo() {
  if (!PlayerStats::initialized()) return;
  m_shownGold = PlayerStats::PlayerGold();
  m_shownGems = PlayerStats::PlayerGems();
  if (m_gold) m_gold->SetText(std::to_string(m_shownGold));
  if (m_gems) m_gems->SetText(std::to_string(m_shownGems));
}

void InfoPanel::Update() {
  if (PlayerStats::initialized() && (PlayerStats::PlayerGold() != m_shownGold || PlayerStats::PlayerGems() != m_shownGems))
    SetInfo();
}
