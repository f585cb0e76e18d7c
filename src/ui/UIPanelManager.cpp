/*
 * Keeps the open panels as raw pointers in a vector whose back is the top, and offers the back key
 * from there downwards. A destroyed panel must be taken out with Forget, or the walk would call
 * through a dangling pointer.
 */
#include "ui/UIPanelManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "ui/UIPanel.h"

UIPanelManager& UIPanelManager::Instance() {
  static UIPanelManager* manager = new UIPanelManager();  // never destroyed, like the game's
  return *manager;
}

void UIPanelManager::PushPanel(UIPanel* panel) {
  if (panel) m_panelStack.push_back(panel);
}

void UIPanelManager::PopPanel(UIPanel* panel) {
  // With A, B, A stacked, popping A leaves A, B; popping A again changes nothing, as B is on top.
  if (!m_panelStack.empty() && m_panelStack.back() == panel) m_panelStack.pop_back();
}

UIPanel* UIPanelManager::TopPanel() const { return m_panelStack.empty() ? nullptr : m_panelStack.back(); }

bool UIPanelManager::ContainsPanel(const UIPanel* panel) const {
  return std::find(m_panelStack.begin(), m_panelStack.end(), panel) != m_panelStack.end();
}

void UIPanelManager::Clear() { m_panelStack.clear(); }

void UIPanelManager::BackButtonPressed() {
  for (size_t i = m_panelStack.size(); i-- > 0;) {
    if (i >= m_panelStack.size()) return;  // cannot happen: answering panels end the walk
    UIPanel* panel = m_panelStack[i];
    engine::Log::Info(panel->gameObject().name());
    if (panel->BackButtonPressed()) return;
  }
}

void UIPanelManager::Forget(const UIPanel* panel) {
  // Removes every entry of the panel, wherever it lies, and keeps the order of the rest.
  m_panelStack.erase(std::remove(m_panelStack.begin(), m_panelStack.end(), panel), m_panelStack.end());
}
