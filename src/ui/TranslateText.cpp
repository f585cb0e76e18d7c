#include "ui/TranslateText.h"

#include <cctype>

#include "engine/assets/Fields.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"

void TranslateText::Deserialize(const engine::Fields& fields) {
  fields.Get("languageKey", languageKey);
  fields.Get("toUpper", toUpper);
  // Looked up now, with the object: a screen first shown in play (the continue offer) then
  // starts without building its texts.
  if (!languageKey.empty()) {
    m_prepared = Translated();
    m_preparedLanguage = engine::Localization::language();
  }
}

void TranslateText::Start() { Refresh(); }

std::string TranslateText::Translated() const {
  std::string text = engine::Localization::Get(languageKey);
  return toUpper ? Upper(std::move(text)) : text;
}

void TranslateText::Refresh() {
  auto* label = GetComponent<engine::Text>();
  if (!label || languageKey.empty()) return;
  const bool prepared = !m_prepared.empty() && m_preparedLanguage == engine::Localization::language();
  std::string text = prepared ? std::move(m_prepared) : Translated();
  m_prepared.clear();
  label->SetText(std::move(text));
}

std::string TranslateText::Upper(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(std::toupper(c));
      continue;
    }
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
    if (c == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
      // U+00E0..U+00FE (not the division sign): the capital is 0x20 lower.
      out += static_cast<char>(c);
      out += static_cast<char>(next - 0x20);
      ++i;
    } else if (c == 0xC3 && next == 0xBF) {
      out += "\xC5\xB8";  // ÿ -> Ÿ (U+0178)
      ++i;
    } else if (c == 0xC5 && next == 0x93) {
      out += "\xC5\x92";  // œ -> Œ
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}
