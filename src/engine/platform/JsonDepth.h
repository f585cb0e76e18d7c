// How deeply a JSON text nests, found by one flat scan before anything parses, copies or
// prints it: nlohmann's copy, comparison and dump recurse once per level, so a document nested
// a hundred thousand deep would overflow the stack in any of them.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// Deepest nesting of arrays and objects in `text` (0 for a scalar), counting brackets outside
/// strings. Stops scanning once the depth passes `stopAbove` and returns that depth. Malformed
/// text gives some depth; the parser reports what is wrong with it.
std::size_t JsonNestingDepth(std::string_view text, std::size_t stopAbove);

/// The nesting the player's data files may have: theirs is at most four levels, and newer
/// formats get room to grow.
inline constexpr std::size_t kMaxDataFileJsonDepth = 64;

}  // namespace engine
