// 16-bit mono PCM WAV files: writing the generated clips and reading them back for checks.
#pragma once

#include <filesystem>
#include <vector>

namespace soundgen {

class Wav {
 public:
  /// Writes samples (-1..1, clipped) at sampleRate. False when the file cannot be written.
  static bool Write(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);
};

}  // namespace soundgen
