/*
 * Writes samples as a mono 16-bit PCM WAV file, putting out each number byte by byte, lowest
 * first, whatever the host's byte order.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace soundgen {

namespace {
void U32(std::ofstream& o, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void U16(std::ofstream& o, std::uint16_t v) {
  o.put(static_cast<char>(v & 0xff));
  o.put(static_cast<char>(v >> 8));
}
}  // namespace

bool Wav::Write(const std::filesystem::path& path, const std::vector<float>& samples, int rate) {
  std::ofstream o(path, std::ios::binary);
  if (!o) return false;
  const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
  o.write("RIFF", 4);
  // Counts what follows this field: 36 bytes of header, then the samples.
  U32(o, 36 + bytes);
  o.write("WAVEfmt ", 8);
  U32(o, 16);
  U16(o, 1);  // PCM
  U16(o, 1);  // mono
  U32(o, static_cast<std::uint32_t>(rate));
  U32(o, static_cast<std::uint32_t>(rate * 2));
  U16(o, 2);
  U16(o, 16);
  o.write("data", 4);
  U32(o, bytes);
  for (float s : samples) {
    // Summed voices can exceed full scale; without the clamp they would not fit in 16 bits.
    auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    U16(o, static_cast<std::uint16_t>(v));
  }
  return static_cast<bool>(o);
}

}  // namespace soundgen
