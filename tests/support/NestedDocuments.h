// Raw BSON bytes nested deeper than any recursion may follow, built flat without recursing.
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

/// `depth` empty documents, each the only element (key "a") of the one around it.
inline std::vector<std::uint8_t> NestedEmptyDocuments(int depth) {
  std::vector<std::uint8_t> out;
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  for (int level = depth - 1; level > 0; --level) {
    put32(static_cast<std::uint32_t>(5 + 8 * level));
    out.insert(out.end(), {0x03, 'a', 0});
  }
  put32(5);
  out.insert(out.end(), static_cast<size_t>(depth), 0);
  return out;
}

}  // namespace testsupport
