/*
 * Writes gold and gems into two texts on enable and again on each OnCoinGemChanged, holding one
 * handler between enable and disable.
 */
#include "ui/InfoPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "progress/PlayerStats.h"

InfoPanel* InfoPanel::instance = nullptr;

void InfoPanel::Awake() {
  if (!instance) instance = this;
}

void InfoPanel::OnEnable() {
  SetInfo();
  // Giving up a handle still held keeps a repeated enable from leaving a handler that nothing
  // could remove.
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
  // Until PlayerStats is initialised the texts keep what they show.
  if (!PlayerStats::initialized()) return;
  if (m_gold) m_gold->SetText(std::to_string(PlayerStats::PlayerGold()));
  if (m_gems) m_gems->SetText(std::to_string(PlayerStats::PlayerGems()));
}
