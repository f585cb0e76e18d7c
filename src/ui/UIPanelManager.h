// The one stack of open panels; the back key is offered to it from the top down.
#pragma once

#include <vector>

class UIPanel;

/// A plain process-wide object. The stack does not own its panels and may hold one panel more
/// than once. Only GameManager moves panels on and off it.
class UIPanelManager {
 public:
  static UIPanelManager& Instance();

  void PushPanel(UIPanel* panel);
  /// Removes the top entry only if it is this panel; otherwise nothing changes.
  void PopPanel(UIPanel* panel);
  UIPanel* TopPanel() const;
  bool ContainsPanel(const UIPanel* panel) const;
  void Clear();
  /// Offers the back key to the stacked panels from the top down; stops at the first that
  /// answers. The walk ends right after an answer, so a stack changed by it is not walked on.
  void BackButtonPressed();

  /// Bottom to top, for the report and tests.
  const std::vector<UIPanel*>& panels() const { return m_panelStack; }

  /// Panels that are destroyed must leave the stack (scene teardown in tests).
  void Forget(const UIPanel* panel);

 private:
  UIPanelManager() { m_panelStack.reserve(16); }
  std::vector<UIPanel*> m_panelStack;
};
