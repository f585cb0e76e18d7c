#include "engine/platform/JsonDepth.h"

#include <cstring>

namespace engine {

std::size_t JsonNestingDepth(std::string_view text, std::size_t stopAbove) {
  // Files of megabytes are read at every start: strings (most of a data file) are skipped with
  // memchr from quote to quote, and outside them only brackets and quotes are looked at.
  std::size_t depth = 0, deepest = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char c = *p++;
    switch (c) {
      case '"':
        // To the closing quote: one not escaped by an odd run of backslashes before it.
        for (;;) {
          const auto* q = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
          if (!q) return deepest;  // an unterminated string: the parser reports it
          std::size_t backslashes = 0;
          for (const char* b = q; b > p && b[-1] == '\\'; --b) ++backslashes;
          p = q + 1;
          if (backslashes % 2 == 0) break;
        }
        break;
      case '[':
      case '{':
        if (++depth > deepest) {
          deepest = depth;
          if (deepest > stopAbove) return deepest;
        }
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

}  // namespace engine
