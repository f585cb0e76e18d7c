// One level section held in memory as the raw bytes of its document, with its name for
// messages. Decoded only when placed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SectionResource {
  std::string name;
  /// Empty when the resource was missing; placing it then reports a data error.
  std::vector<std::uint8_t> bytes;
};
