// Typed, validated reads of the keys of one section document (the section itself or one item),
// straight from the section's bytes without copying them.
#pragma once

#include <bson/bson.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

/// A view of one BSON document inside bytes that the caller keeps alive. Numbers are
/// interchangeable: a double, int32 or int64 reads as any of them (a double read as an
/// integer is truncated). A key that is missing, of another type, or out of range raises
/// SectionDataError naming the key. The document must have been validated (SectionDocument
/// does that once for the whole section).
class SectionItemReader {
 public:
  SectionItemReader() = default;
  /// Views `len` bytes at `data`; false when they cannot hold a BSON document.
  bool Init(const std::uint8_t* data, std::size_t len);

  bool Has(std::string_view key) const;
  double ReadDouble(std::string_view key) const;
  /// A number that fits a float: beyond the float range it raises rather than become infinite.
  float ReadFloat(std::string_view key) const;
  int ReadInt(std::string_view key) const;
  /// An int32 flag: non-zero is true.
  bool ReadBool(std::string_view key) const { return ReadInt(key) != 0; }
  /// UTF-8 checked; the view points into the section's bytes.
  std::string_view ReadString(std::string_view key) const;
  /// nullopt when the key is missing; a present key of a wrong type still raises.
  std::optional<int> TryReadInt(std::string_view key) const;
  /// The embedded document under `key`.
  SectionItemReader ReadDocument(std::string_view key) const;
  /// Makes `b` a static view of the document; false when there is none.
  bool InitBson(bson_t& b) const { return m_data && bson_init_static(&b, m_data, m_len); }

 private:
  bool Find(std::string_view key, bson_iter_t& it) const;
  bson_iter_t Require(std::string_view key) const;
  int ToInt(std::string_view key, const bson_iter_t& it) const;

  // Only the bytes are kept: a bson_t made by bson_init_static points into itself and must not
  // be copied, so one is made on the stack for every lookup (that is a header check only).
  const std::uint8_t* m_data = nullptr;
  std::size_t m_len = 0;
};
