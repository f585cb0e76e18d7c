// Fuzz target: the same bytes read as a recording and as an input script, the two text formats
// the game takes from the command line. A fault must be reported with the file and line, never
// crash; a recording that reads must write back to text that reads as the same run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/InputScript.h"
#include "app/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto replay = Replay::Parse(text, "fuzz.replay", error)) {
    std::string again;
    auto back = Replay::Parse(replay->Write(), "fuzz.replay", again);
    if (!back || back->events.size() != replay->events.size() || back->seed != replay->seed ||
        back->frames != replay->frames || back->files.size() != replay->files.size())
      __builtin_trap();
  } else if (error.rfind("fuzz.replay:", 0) != 0) {
    __builtin_trap();
  }
  error.clear();
  if (auto script = InputScript::Parse(text, "fuzz.txt", error)) {
    for (const ScriptEvent& e : script->events())
      if (!(e.x >= 0.0f && e.x <= 1.0f && e.y >= 0.0f && e.y <= 1.0f) || e.frame < 0) __builtin_trap();
  } else if (error.rfind("fuzz.txt:", 0) != 0) {
    __builtin_trap();
  }
  return 0;
}
