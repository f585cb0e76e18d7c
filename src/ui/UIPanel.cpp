/*
 * Reads the panel's pop-up flag and compares the panel with the stack's top.
 */
#include "ui/UIPanel.h"

#include "engine/assets/Fields.h"
#include "ui/UIPanelManager.h"

void UIPanel::Deserialize(const engine::Fields& fields) { fields.Get("isPopupWindow", isPopupWindow); }

bool UIPanel::IsTopPanel() const { return UIPanelManager::Instance().TopPanel() == this; }
