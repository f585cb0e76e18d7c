/*
 * Turns the save tables into the file's bytes and back. Decoding moves one bounds-checked cursor
 * through the head and then the integer, string and hash tables, and gives up at the first thing
 * that does not fit, leaving the reason for the caller. Encoding writes the same fields in the
 * same order, so a change on one side needs its match on the other or existing files stop loading.
 * Entries go out in table order and are inserted as they are read, which keeps that order across a
 * round trip.
 */
#include "storage/SaveFileTables.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// A cursor over bytes it does not own, so they must outlive it. Every read checks the space left
// before touching data. A failed Text may leave the cursor past its length bytes, so callers stop
// at the first false.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

  size_t remaining() const { return m_bytes.size() - m_at; }
  size_t offset() const { return m_at; }

  bool Int32(std::int32_t& out) {
    std::uint64_t v = 0;
    if (!Fixed(4, v)) return false;
    // The low 32 bits are taken as a signed number: FF FF FF FF reads as -1.
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return true;
  }
  bool Int64(std::int64_t& out) {
    std::uint64_t v = 0;
    if (!Fixed(8, v)) return false;
    out = static_cast<std::int64_t>(v);
    return true;
  }
  bool Text(std::string& out) {
    std::uint64_t length = 0;
    int shift = 0;
    // Seven bits per byte, lowest group first, with the high bit set while more follow: AC 02
    // gives 0x2C + (2 << 7) = 300.
    for (;;) {
      // The shift runs 0, 7, up to 63, so at most ten length bytes are taken; a shift of 70 on a
      // 64-bit value would be undefined.
      if (remaining() == 0 || shift > 63) return false;
      const std::uint8_t b = m_bytes[m_at++];
      length |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
      shift += 7;
    }
    // Compared as 64 bits before any cast or copy, so a huge length can neither cause a large
    // allocation nor push the cursor past the end.
    if (length > remaining()) return false;
    out.assign(reinterpret_cast<const char*>(m_bytes.data() + m_at), static_cast<size_t>(length));
    m_at += static_cast<size_t>(length);
    return true;
  }

 private:
  bool Fixed(size_t n, std::uint64_t& out) {
    if (remaining() < n) return false;
    out = 0;
    // Each byte is widened before its shift, because an int could not hold shifts of 32 and more.
    // 2C 01 00 00 gives 0x2C + (1 << 8) = 300.
    for (size_t i = 0; i < n; ++i) out |= static_cast<std::uint64_t>(m_bytes[m_at + i]) << (8 * i);
    m_at += n;
    return true;
  }

  std::span<const std::uint8_t> m_bytes;
  size_t m_at = 0;
};

void PutFixed(std::vector<std::uint8_t>& out, std::uint64_t v, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& out, const std::string& s) {
  std::uint64_t length = s.size();
  // The test comes last so that an empty text still writes its single zero length byte. 300 writes
  // AC, then 02.
  do {
    std::uint8_t b = length & 0x7F;
    length >>= 7;
    if (length) b |= 0x80;
    out.push_back(b);
  } while (length);
  out.insert(out.end(), s.begin(), s.end());
}

bool Fail(std::string* error, std::string what) {
  if (error) *error = std::move(what);
  return false;
}

// Smallest possible entry: a one-byte length of an empty key plus the value.
template <typename V, typename ReadValue>
bool ReadTable(Reader& r, OrderedTable<V>& table, const char* name, size_t minEntry, ReadValue readValue,
               std::string* error) {
  std::int32_t count = 0;
  const size_t countAt = r.offset();
  if (!r.Int32(count)) return Fail(error, fmt::format("the file ends before the {} count", name));
  if (count < 0) return Fail(error, fmt::format("negative {} count {} at byte {}", name, count, countAt));
  // Checked before Reserve, so a corrupt count cannot ask for gigabytes: 1000 integers at 5 bytes
  // each need 5000 bytes left. The product is 64-bit and cannot overflow.
  if (static_cast<std::uint64_t>(count) * minEntry > r.remaining())
    return Fail(error, fmt::format("{} count {} at byte {} runs past the end of the file", name, count, countAt));
  table.Reserve(static_cast<size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    const size_t entryAt = r.offset();
    std::string key;
    V value{};
    if (!r.Text(key) || !readValue(r, value))
      return Fail(error, fmt::format("{} entry {} at byte {} runs past the end of the file", name, i, entryAt));
    // Insert keeps the first value and returns false for a repeated key, so ignoring its result
    // would drop the second entry silently.
    if (!table.Insert(std::move(key), std::move(value)))
      return Fail(error, fmt::format("{} entry {} at byte {} repeats a key", name, i, entryAt));
  }
  return true;
}

}  // namespace

std::optional<SaveFileTables> SaveFileTables::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
  // A file of nothing but zero bytes (a block the device handed back blank, a file that was
  // allocated and never written) could pass as an empty save; no save the game writes is one.
  if (!bytes.empty() && std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; })) {
    // 24 zero bytes, for example, would otherwise read as version 0, time 0 and three empty
    // tables. An empty file skips this test and fails at the head instead.
    Fail(error, fmt::format("the file holds only zero bytes ({} of them)", bytes.size()));
    return std::nullopt;
  }
  Reader r(bytes);
  std::int32_t version = 0;
  std::int64_t savedAt = 0;
  // Read to step over the 12-byte head and prove it is there; neither value is returned.
  if (!r.Int32(version) || !r.Int64(savedAt)) {
    Fail(error, "the file ends inside its head");
    return std::nullopt;
  }
  SaveFileTables t;
  auto readInt = [](Reader& rd, std::int32_t& v) { return rd.Int32(v); };
  auto readText = [](Reader& rd, std::string& v) { return rd.Text(v); };
  if (!ReadTable(r, t.intValues, "integer", 5, readInt, error) ||
      !ReadTable(r, t.stringValues, "string", 2, readText, error) ||
      !ReadTable(r, t.hashValues, "hash", 2, readText, error))
    return std::nullopt;
  // The tables end the file: anything after them is a file written over by something else (or
  // two files run together), not a save to trust.
  if (r.remaining() != 0) {
    Fail(error, fmt::format("{} bytes follow the end of the tables at byte {}", r.remaining(), r.offset()));
    return std::nullopt;
  }
  return t;
}

std::vector<std::uint8_t> SaveFileTables::Encode(std::int32_t version, std::int64_t savedAtTicks) const {
  std::vector<std::uint8_t> out;
  // 12 bytes of head plus three 4-byte counts. The sums below allow two length bytes per text,
  // enough up to 16383 bytes; a longer text only makes the vector grow.
  size_t estimate = 24;
  for (const auto& [k, v] : intValues.entries()) estimate += k.size() + 6;
  for (const auto& [k, v] : stringValues.entries()) estimate += k.size() + v.size() + 4;
  for (const auto& [k, v] : hashValues.entries()) estimate += k.size() + v.size() + 4;
  out.reserve(estimate);
  PutFixed(out, static_cast<std::uint32_t>(version), 4);
  PutFixed(out, static_cast<std::uint64_t>(savedAtTicks), 8);
  PutFixed(out, static_cast<std::uint32_t>(intValues.size()), 4);
  for (const auto& [k, v] : intValues.entries()) {
    PutText(out, k);
    PutFixed(out, static_cast<std::uint32_t>(v), 4);
  }
  PutFixed(out, static_cast<std::uint32_t>(stringValues.size()), 4);
  for (const auto& [k, v] : stringValues.entries()) {
    PutText(out, k);
    PutText(out, v);
  }
  PutFixed(out, static_cast<std::uint32_t>(hashValues.size()), 4);
  for (const auto& [k, v] : hashValues.entries()) {
    PutText(out, k);
    PutText(out, v);
  }
  return out;
}
