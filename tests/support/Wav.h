// WAV files for tests that need a clip on disk.
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

/// A 16-bit mono PCM WAV file of silence lasting `seconds` at `rate` samples a second.
inline std::vector<std::uint8_t> SilentWav(float seconds, std::uint32_t rate) {
  const auto dataBytes = static_cast<std::uint32_t>(seconds * static_cast<float>(rate)) * 2;
  std::vector<std::uint8_t> b;
  auto put = [&b](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  put(36 + dataBytes, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4);        // format chunk size
  put(1, 2);         // PCM
  put(1, 2);         // mono
  put(rate, 4);      // samples a second
  put(rate * 2, 4);  // bytes a second
  put(2, 2);         // bytes a frame
  put(16, 2);        // bits a sample
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put(dataBytes, 4);
  b.resize(b.size() + dataBytes, 0);
  return b;
}

}  // namespace testsupport
