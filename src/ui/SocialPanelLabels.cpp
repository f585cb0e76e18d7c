#include "ui/SocialPanelLabels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

engine::GameObject* SocialPanelLabels::FindObject(engine::GameObject& root, std::string_view name) {
  engine::Transform* t = root.transform().FindDescendant(name);
  return t ? &t->gameObject() : nullptr;
}

engine::Text* SocialPanelLabels::Find(engine::GameObject& panel, std::string_view name, std::string_view key) {
  engine::GameObject* go = FindObject(panel, name);
  engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
  if (!text)
    engine::Log::Errorf("{} '{}': '{}' = '{}' names no descendant with a Text; it shows nothing", panel.templateName(),
                        panel.name(), key, name);
  return text;
}
