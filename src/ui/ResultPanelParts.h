// Null-safe setters shared by the result screens, whose parts are scene references that a
// broken template may leave empty (the miss is reported where the reference resolves).
#pragma once

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ResultPanelParts {
 public:
  static void SetText(engine::Text* label, const std::string& text);
  static void SetActive(engine::GameObject* object, bool active);
};
