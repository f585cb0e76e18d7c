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
  /// Set by the first placement or width read that found the document's structure sound, so
  /// later ones skip validating it again (the bytes do not change while they are held).
  mutable bool validated = false;
};
