/*
 * Passes each value on to its object, and does nothing when the pointer is null.
 */
#include "ui/ResultPanelParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void ResultPanelParts::SetText(engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

void ResultPanelParts::SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
