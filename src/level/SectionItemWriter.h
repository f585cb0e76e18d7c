// Writes the keys of one item document of a section; the counterpart of SectionItemReader,
// used by LevelItem::Save and its subclasses when sections are exported.
#pragma once

#include <bson/bson.h>

#include <string_view>

/// Wraps a document the caller owns. Keys are written in call order.
class SectionItemWriter {
 public:
  explicit SectionItemWriter(bson_t& document) : m_doc(&document) {}

  void WriteDouble(std::string_view key, double value);
  void WriteInt(std::string_view key, int value);
  void WriteBool(std::string_view key, bool value) { WriteInt(key, value ? 1 : 0); }
  void WriteString(std::string_view key, std::string_view value);

  bson_t& document() { return *m_doc; }

 private:
  bson_t* m_doc;
};
