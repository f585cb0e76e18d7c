#include "ui/SocialPanelLabels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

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

engine::GameObject* SocialPanelLabels::FindObject(engine::GameObject& root, std::string_view name) {
  return FindDescendant(root, name);
}

engine::Text* SocialPanelLabels::Find(engine::GameObject& panel, std::string_view name, std::string_view key) {
  engine::GameObject* go = FindDescendant(panel, name);
  engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
  if (!text)
    engine::Log::Errorf("{} '{}': '{}' = '{}' names no descendant with a Text; it shows nothing", panel.templateName(),
                        panel.name(), key, name);
  return text;
}
