// The hash of the save file's key names and integrity values: MD5 as 32 lower-case hex digits.
#pragma once

#include <string>
#include <string_view>

class HXHash {
 public:
  /// MD5 of the bytes of `str` (UTF-8), as 32 lower-case hexadecimal digits. Any text, the
  /// empty one included, has a hash. Each call uses a fresh digest.
  static std::string GetHash(std::string_view str);
};
