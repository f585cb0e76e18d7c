// The three tables of the save file (masked integers, strings, integrity hashes) and their
// little-endian binary form on disk.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/OrderedTable.h"

/// File layout: int32 version, int64 time stamp (UTC ticks), then each table as an int32 count
/// and its entries. Texts are an unsigned LEB128 byte length followed by the UTF-8 bytes.
/// Integer entries are (text key, int32); string and hash entries are (text key, text).
struct SaveFileTables {
  OrderedTable<std::int32_t> intValues;
  OrderedTable<std::string> stringValues;
  OrderedTable<std::string> hashValues;

  /// Reads a whole file. nullopt, with the reason in `error`, when a count is negative, a count
  /// or a text length runs past the end of the data, a key appears twice in one table, bytes
  /// follow the last table, or the data is nothing but zero bytes.
  /// Never reads outside `bytes`; allocation is bounded by the size of `bytes`.
  static std::optional<SaveFileTables> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  /// The file's bytes, with the given head fields.
  std::vector<std::uint8_t> Encode(std::int32_t version, std::int64_t savedAtTicks) const;
};
