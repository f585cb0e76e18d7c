#include "level/SectionDocument.h"

#include <charconv>
#include <cstring>
#include <string>

#include "level/SectionDataError.h"

namespace {
// One level of the depth check: the embedded documents (and arrays, and code scopes) of `b`
// are walked with `depth` counting the levels above them. Recursion stops at kMaxDepth, so the
// stack holds at most that many frames whatever the document says. Faults name the key of the
// root's element they were found under (the item), not a key deep inside it.
void CheckDepth(const bson_t& b, int depth, std::size_t base, const char* topKey) {
  bson_iter_t it;
  if (!bson_iter_init(&it, &b)) throw SectionDataError(topKey, "malformed BSON at byte " + std::to_string(base));
  while (bson_iter_next(&it)) {
    const bson_type_t type = bson_iter_type(&it);
    const std::uint8_t* data = nullptr;
    std::uint32_t len = 0;
    if (type == BSON_TYPE_DOCUMENT) {
      bson_iter_document(&it, &len, &data);
    } else if (type == BSON_TYPE_ARRAY) {
      bson_iter_array(&it, &len, &data);
    } else if (type == BSON_TYPE_CODEWSCOPE) {
      std::uint32_t codeLen = 0;
      bson_iter_codewscope(&it, &codeLen, &len, &data);
    } else {
      continue;
    }
    const std::size_t at = base + bson_iter_offset(&it);
    const char* key = depth == 1 ? bson_iter_key(&it) : topKey;
    if (depth + 1 > SectionDocument::kMaxDepth)
      throw SectionDataError(key, "documents nested more than " + std::to_string(SectionDocument::kMaxDepth) +
                                      " deep at byte " + std::to_string(at) + "; refused");
    bson_t inner;
    if (!data || len < 5 || !bson_init_static(&inner, data, len))
      throw SectionDataError(key, "malformed BSON at byte " + std::to_string(at));
    CheckDepth(inner, depth + 1, base + static_cast<std::size_t>(data - bson_get_data(&b)), key);
  }
  if (it.err_off != 0) throw SectionDataError(topKey, "malformed BSON at byte " + std::to_string(base + it.err_off));
}
}  // namespace

SectionDocument::SectionDocument(std::span<const std::uint8_t> bytes, bool validated) {
  bson_t b;
  if (bytes.data() == nullptr || bytes.size() < 5 || !bson_init_static(&b, bytes.data(), bytes.size()))
    throw SectionDataError("", "not a BSON document (bad length header)");
  if (!validated) {
    // libbson's own validation recurses once per nesting level: bound the depth before it runs.
    CheckDepth(b, 1, 0, "");
    size_t offset = 0;
    if (!bson_validate(&b, BSON_VALIDATE_NONE, &offset))
      throw SectionDataError("", "malformed BSON at byte " + std::to_string(offset));
  }
  m_root.Init(bytes.data(), bytes.size());
  m_width = m_root.ReadFloat("width");
  int length = m_root.ReadInt("length");
  m_length = length < 0 ? 0 : length;
}

SectionItemReader SectionDocument::Item(int index) const {
  char key[16];
  auto [end, ec] = std::to_chars(key, key + sizeof key - 1, index);
  (void)ec;
  *end = '\0';
  const std::size_t keyLen = static_cast<std::size_t>(end - key);
  bson_iter_t it;
  bool found = false;
  // Forward from the last item found: the next one in order is usually the very next element.
  if (m_cursorValid) {
    it = m_cursor;
    while (!found && bson_iter_next(&it))
      found = bson_iter_key_len(&it) == keyLen && !std::memcmp(bson_iter_key(&it), key, keyLen);
  }
  if (!found) {
    bson_t b;
    found = m_root.InitBson(b) && bson_iter_init_find(&it, &b, key);
  }
  if (!found) throw SectionDataError("", "required key is missing");
  m_cursor = it;
  m_cursorValid = true;
  if (bson_iter_type(&it) != BSON_TYPE_DOCUMENT) throw SectionDataError("", "expected a document");
  std::uint32_t len = 0;
  const std::uint8_t* data = nullptr;
  bson_iter_document(&it, &len, &data);
  SectionItemReader r;
  if (!r.Init(data, len)) throw SectionDataError("", "embedded document is malformed");
  return r;
}
