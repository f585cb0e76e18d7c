// How a tween repeats when it reaches its end.
#pragma once

namespace engine {

/// None plays once. RestartFromBeginning jumps back to the start value and plays again.
/// PingPong turns round and plays back towards the start value. Numbered as stored in data.
enum class LoopType { None = 0, RestartFromBeginning = 1, PingPong = 2 };

}  // namespace engine
