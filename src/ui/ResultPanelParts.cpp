#include "ui/ResultPanelParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "ui/SocialPanelLabels.h"

engine::GameObject* ResultPanelParts::Object(engine::GameObject& panel, std::string_view name, std::string_view key) {
  engine::GameObject* go = name.empty() ? nullptr : SocialPanelLabels::FindObject(panel, name);
  if (!go)
    engine::Log::Errorf("{} '{}': '{}' = '{}' names no descendant", panel.templateName(), panel.name(), key, name);
  return go;
}

engine::Text* ResultPanelParts::Label(engine::GameObject& panel, std::string_view name, std::string_view key) {
  return SocialPanelLabels::Find(panel, name, key);
}

void ResultPanelParts::SetText(engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

void ResultPanelParts::SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
