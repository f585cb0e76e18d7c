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
  /// `text` (UTF-8) in capitals: ASCII and the accented Latin letters of the game's European
  /// languages (à-þ, œ, ÿ); ß and scripts without case are kept as they are.
  static std::string Upper(std::string text);

 private:
  std::string Translated() const;
  // The text looked up when the object was made, for its first start, and its language.
  std::string m_prepared;
  std::string m_preparedLanguage;
};
