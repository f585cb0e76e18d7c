// Finds the parts of the games-service screens among a panel's descendants by object name.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SocialPanelLabels {
 public:
  /// The first descendant of `root` (depth first, inactive ones too) named `name`, or nullptr.
  static engine::GameObject* FindObject(engine::GameObject& root, std::string_view name);
  /// The Text on the first descendant (depth first, inactive ones too) named `name`; nullptr
  /// (and a logged error naming the panel and the key) when there is none.
  static engine::Text* Find(engine::GameObject& panel, std::string_view name, std::string_view key);
};
