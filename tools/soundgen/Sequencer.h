// Renders a music loop from note patterns: each part plays an instrument voice on a step grid,
// the patterns are chained in order, and the release tails wrap round so the loop is seamless.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Voice.h"

namespace soundgen {

class Sequencer {
 public:
  Sequencer(const std::map<std::string, Voice>& instruments, std::string file)
      : m_instruments(instruments), m_file(std::move(file)) {}

  /// Renders the track described by obj; errors are reported against `key` and counted.
  std::vector<float> Render(const nlohmann::json& obj, const std::string& key, int& errors) const;
  /// Frequency of a note name such as "D5", "F#4", "Bb3"; 0 when it is not a note.
  static float NoteFrequency(const std::string& name);

 private:
  const std::map<std::string, Voice>& m_instruments;
  std::string m_file;
};

}  // namespace soundgen
