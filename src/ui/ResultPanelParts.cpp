#include "ui/ResultPanelParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "ui/SocialPanelLabels.h"

namespace {
engine::GameObject* FindDescendant(engine::GameObject& root, std::string_view name) {
  for (engine::Transform* child : root.transform().children()) {
    engine::GameObject& go = child->gameObject();
    if (go.name() == name) return &go;
    if (engine::GameObject* found = FindDescendant(go, name)) return found;
  }
  return nullptr;
}
}  // namespace

engine::GameObject* ResultPanelParts::Object(engine::GameObject& panel, std::string_view name, std::string_view key) {
  engine::GameObject* go = name.empty() ? nullptr : FindDescendant(panel, name);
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
