/*
 * Finds single keys in a BSON document held as pointer and length, checks their type and range and
 * converts them. Reads go through Find, which searches from the start of the document each time;
 * Require turns a miss into an exception, and ToInt holds the integer rules shared by ReadInt and
 * TryReadInt. Until Init succeeds, no key is found. Strings and embedded documents come back as
 * views of the same bytes.
 */
#include "level/SectionItemReader.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "level/SectionDataError.h"

namespace {
// Keys are short; bson wants them NUL-terminated.
constexpr std::size_t kMaxKey = 128;
}  // namespace

// Five bytes is the smallest BSON document: a four-byte length and the closing zero. A failed call
// also drops the earlier view, so later lookups miss instead of reading old data.
bool SectionItemReader::Init(const std::uint8_t* data, std::size_t len) {
  bson_t b;
  if (!data || len < 5 || !bson_init_static(&b, data, len)) {
    m_data = nullptr;
    m_len = 0;
    return false;
  }
  m_data = data;
  m_len = len;
  return true;
}

// A key of 128 bytes or more counts as missing rather than being cut short; 127 is the longest
// that leaves room for the terminator. If a key occurs twice, the first one is found.
bool SectionItemReader::Find(std::string_view key, bson_iter_t& it) const {
  if (!m_data || key.size() >= kMaxKey) return false;
  char k[kMaxKey];
  std::memcpy(k, key.data(), key.size());
  k[key.size()] = '\0';
  bson_t b;
  if (!bson_init_static(&b, m_data, m_len)) return false;
  return bson_iter_init_find(&it, &b, k);
}

bool SectionItemReader::Has(std::string_view key) const {
  bson_iter_t it;
  return Find(key, it);
}

bson_iter_t SectionItemReader::Require(std::string_view key) const {
  bson_iter_t it;
  if (!Find(key, it)) throw SectionDataError(std::string(key), "required key is missing");
  return it;
}

double SectionItemReader::ReadDouble(std::string_view key) const {
  bson_iter_t it = Require(key);
  switch (bson_iter_type(&it)) {
    case BSON_TYPE_DOUBLE: {
      double v = bson_iter_double(&it);
      if (!std::isfinite(v)) throw SectionDataError(std::string(key), "expected a finite number");
      return v;
    }
    case BSON_TYPE_INT32:
      return bson_iter_int32(&it);
    case BSON_TYPE_INT64:
      // Whole numbers beyond 2^53 in size may be rounded here.
      return static_cast<double>(bson_iter_int64(&it));
    default:
      throw SectionDataError(std::string(key), "expected a number");
  }
}

float SectionItemReader::ReadFloat(std::string_view key) const {
  const double v = ReadDouble(key);
  // Checked before the cast, because converting a double beyond the float range is undefined. 1e39
  // raises, while a tiny value such as 1e-50 passes and becomes 0.
  if (std::abs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    throw SectionDataError(std::string(key), "number out of the float range");
  return static_cast<float>(v);
}

int SectionItemReader::ToInt(std::string_view key, const bson_iter_t& it) const {
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  switch (bson_iter_type(&it)) {
    case BSON_TYPE_INT32:
      return bson_iter_int32(&it);
    case BSON_TYPE_INT64: {
      std::int64_t v = bson_iter_int64(&it);
      if (v < static_cast<std::int64_t>(kMin) || v > static_cast<std::int64_t>(kMax))
        throw SectionDataError(std::string(key), "whole number out of the 32-bit range");
      return static_cast<int>(v);
    }
    case BSON_TYPE_DOUBLE: {
      // Truncating first lets 2147483647.9 through as 2147483647, and -0.5 becomes 0.
      double v = std::trunc(bson_iter_double(&it));
      // Written as a negated test so that NaN, which fails both comparisons, is refused before the
      // cast.
      if (!(v >= kMin && v <= kMax)) throw SectionDataError(std::string(key), "number out of the 32-bit range");
      return static_cast<int>(v);
    }
    default:
      throw SectionDataError(std::string(key), "expected a number");
  }
}

int SectionItemReader::ReadInt(std::string_view key) const {
  bson_iter_t it = Require(key);
  return ToInt(key, it);
}

std::optional<int> SectionItemReader::TryReadInt(std::string_view key) const {
  bson_iter_t it;
  if (!Find(key, it)) return std::nullopt;
  return ToInt(key, it);
}

std::string_view SectionItemReader::ReadString(std::string_view key) const {
  bson_iter_t it = Require(key);
  if (bson_iter_type(&it) != BSON_TYPE_UTF8) throw SectionDataError(std::string(key), "expected a string");
  std::uint32_t len = 0;
  const char* s = bson_iter_utf8(&it, &len);
  // The false argument also refuses strings with a NUL character inside.
  if (!s || !bson_utf8_validate(s, len, false)) throw SectionDataError(std::string(key), "string is not valid UTF-8");
  return {s, len};
}

// The returned reader points into the section's bytes, not to this reader, so it may outlive this
// one but not the bytes.
SectionItemReader SectionItemReader::ReadDocument(std::string_view key) const {
  bson_iter_t it = Require(key);
  if (bson_iter_type(&it) != BSON_TYPE_DOCUMENT) throw SectionDataError(std::string(key), "expected a document");
  std::uint32_t len = 0;
  const std::uint8_t* data = nullptr;
  bson_iter_document(&it, &len, &data);
  SectionItemReader r;
  if (!r.Init(data, len)) throw SectionDataError(std::string(key), "embedded document is malformed");
  return r;
}
