// A sound loaded by resource path ("Sounds/coin" finds Sounds/coin.wav or .ogg): the
// decoded samples on a device, or just its length on the silent backend.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  /// The clip, loaded once and shared. nullptr when the file is missing or cannot be
  /// decoded; that is logged (once per path) naming the path and the fault.
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
  /// The same without the log, for callers that report the fault themselves.
  static std::shared_ptr<AudioClip> TryLoad(std::string_view resourcePath);
  /// A clip with no samples that lasts `seconds` (tests, sounds made in code).
  static std::shared_ptr<AudioClip> Silent(std::string name, float seconds);
  /// Forgets the cached clips (a new backend, tests); clips in use stay alive.
  static void ClearCache();

  /// Length in seconds of a WAV or Ogg Vorbis file, read from its headers; -1 when the bytes
  /// are neither. The silent backend times clips with it.
  static float LengthOf(std::span<const std::uint8_t> bytes);
  /// The same of a file, of which only those headers are read (-1 when it cannot be read).
  static float LengthOfFile(const std::filesystem::path& file);

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip();

  const std::string& name() const { return m_name; }
  float length() const { return m_length; }
  /// The samples on the device; nullptr on the silent backend.
  Mix_Chunk* chunk() const { return m_chunk; }

 private:
  AudioClip(std::string name, float length, Mix_Chunk* chunk)
      : m_name(std::move(name)), m_length(length), m_chunk(chunk) {}
  static std::shared_ptr<AudioClip> LoadFile(std::string_view resourcePath, std::string& fault);
  std::string m_name;
  float m_length = 0.0f;
  Mix_Chunk* m_chunk = nullptr;
};

}  // namespace engine
