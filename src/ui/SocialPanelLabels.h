// Finds a part of one of the games-service screens' numbered cards or rows ("Card3",
// "Row0"): their names are made at run time, so they are searched for, not scene references.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"

class SocialPanelLabels {
 public:
  /// The first descendant of `root` (depth first, inactive ones too) named `name`, or nullptr.
  static engine::GameObject* FindObject(engine::GameObject& root, std::string_view name);
  /// The component T of that descendant, or nullptr.
  template <typename T>
  static T* FindPart(engine::GameObject& root, std::string_view name) {
    engine::GameObject* go = FindObject(root, name);
    return go ? go->GetComponent<T>() : nullptr;
  }
};
