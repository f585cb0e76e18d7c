// Sets the label on its object to a localised text, looked up by key when the label starts.
#pragma once

#include <string>

#include "engine/core/Component.h"

class TranslateText : public engine::Component {
 public:
  std::string languageKey;
  bool toUpper = false;

  void Deserialize(const engine::Fields& fields) override;
  void Start() override;
  /// Looks the key up again (after a change of language).
  void Refresh();
};
