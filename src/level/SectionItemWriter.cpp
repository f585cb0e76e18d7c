/*
 * Appends typed values to a BSON document through libbson, passing the length of each key and
 * string explicitly because a string_view need not end in a NUL.
 */
#include "level/SectionItemWriter.h"

#include <string>

void SectionItemWriter::WriteDouble(std::string_view key, double value) {
  bson_append_double(m_doc, key.data(), static_cast<int>(key.size()), value);
}

void SectionItemWriter::WriteInt(std::string_view key, int value) {
  bson_append_int32(m_doc, key.data(), static_cast<int>(key.size()), value);
}

void SectionItemWriter::WriteString(std::string_view key, std::string_view value) {
  bson_append_utf8(m_doc, key.data(), static_cast<int>(key.size()), value.data(), static_cast<int>(value.size()));
}
