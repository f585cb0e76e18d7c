#include "ui/InfoPanel.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "progress/PlayerStats.h"

InfoPanel* InfoPanel::instance = nullptr;

void InfoPanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  fields.Get("goldAmountText", m_goldPath);
  fields.Get("gemAmountText", m_gemPath);
}

void InfoPanel::Awake() {
  if (!instance) instance = this;
  auto find = [this](const std::string& path) -> engine::Text* {
    engine::Transform* t = path.empty() ? nullptr : transform().Find(path);
    return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
  };
  m_gold = find(m_goldPath);
  m_gems = find(m_gemPath);
}

void InfoPanel::OnEnable() {
  SetInfo();
  Unsubscribe();
  m_subscription = PlayerStats::OnCoinGemChanged.Add([this] { SetInfo(); });
}

void InfoPanel::OnDisable() { Unsubscribe(); }

void InfoPanel::OnDestroy() {
  Unsubscribe();
  if (instance == this) instance = nullptr;
}

void InfoPanel::Unsubscribe() {
  // PlayerStats drops every handler when it shuts down; removing one it no longer has is harmless.
  if (m_subscription) PlayerStats::OnCoinGemChanged.Remove(m_subscription);
  m_subscription = 0;
}

void InfoPanel::SetInfo() {
  if (!PlayerStats::initialized()) return;
  if (m_gold) m_gold->SetText(std::to_string(PlayerStats::PlayerGold()));
  if (m_gems) m_gems->SetText(std::to_string(PlayerStats::PlayerGems()));
}
