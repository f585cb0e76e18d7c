// Lookups shared by the result screens: a descendant object or its Text by name, with a logged
// data error naming the panel and the key when it is missing.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ResultPanelParts {
 public:
  /// The first descendant named `name`, depth first (inactive ones too).
  static engine::GameObject* Object(engine::GameObject& panel, std::string_view name, std::string_view key);
  static engine::Text* Label(engine::GameObject& panel, std::string_view name, std::string_view key);
  static void SetText(engine::Text* label, const std::string& text);
  static void SetActive(engine::GameObject* object, bool active);
};
