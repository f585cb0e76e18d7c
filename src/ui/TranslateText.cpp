#include "ui/TranslateText.h"

#include <cctype>

#include "engine/assets/Fields.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"

void TranslateText::Deserialize(const engine::Fields& fields) {
  fields.Get("languageKey", languageKey);
  fields.Get("toUpper", toUpper);
}

void TranslateText::Start() { Refresh(); }

void TranslateText::Refresh() {
  auto* label = GetComponent<engine::Text>();
  if (!label || languageKey.empty()) return;
  std::string text = engine::Localization::Get(languageKey);
  if (toUpper) {
    // Upper-cases ASCII letters only; other scripts have no case or keep theirs.
    for (char& c : text)
      if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  label->SetText(std::move(text));
}
