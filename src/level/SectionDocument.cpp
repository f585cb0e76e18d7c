#include "level/SectionDocument.h"

#include <charconv>

#include "level/SectionDataError.h"

SectionDocument::SectionDocument(std::span<const std::uint8_t> bytes) {
  bson_t b;
  if (bytes.data() == nullptr || bytes.size() < 5 || !bson_init_static(&b, bytes.data(), bytes.size()))
    throw SectionDataError("", "not a BSON document (bad length header)");
  size_t offset = 0;
  if (!bson_validate(&b, BSON_VALIDATE_NONE, &offset))
    throw SectionDataError("", "malformed BSON at byte " + std::to_string(offset));
  m_root.Init(bytes.data(), bytes.size());
  m_width = m_root.ReadFloat("width");
  int length = m_root.ReadInt("length");
  m_length = length < 0 ? 0 : length;
}

SectionItemReader SectionDocument::Item(int index) const {
  char key[16];
  auto [end, ec] = std::to_chars(key, key + sizeof key, index);
  (void)ec;
  try {
    return m_root.ReadDocument(std::string_view(key, static_cast<size_t>(end - key)));
  } catch (const SectionDataError& e) {
    // The fault is the item itself; the caller names it by its index.
    throw SectionDataError("", e.what());
  }
}
