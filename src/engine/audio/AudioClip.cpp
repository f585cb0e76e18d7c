#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;  // null = missing
  return cache;
}

std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t U64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(U32(p)) | static_cast<std::uint64_t>(U32(p + 4)) << 32;
}

// RIFF/WAVE: the data chunk's size over the format chunk's bytes per second.
float WavLength(std::span<const std::uint8_t> b) {
  std::uint32_t byteRate = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::uint8_t* chunk = b.data() + at;
    const std::uint32_t size = U32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= b.size()) byteRate = U32(chunk + 8 + 8);
    if (std::memcmp(chunk, "data", 4) == 0) {
      if (byteRate == 0) return -1.0f;
      // A streamed file may claim more data than it holds; count what is there.
      const std::uint64_t held = std::min<std::uint64_t>(size, b.size() - (at + 8));
      return static_cast<float>(static_cast<double>(held) / byteRate);
    }
    at += 8 + static_cast<size_t>(size) + (size & 1u);
  }
  return -1.0f;
}

// Ogg Vorbis: the sample rate from the identification header, the sample count from the
// granule position of the last page.
float OggLength(std::span<const std::uint8_t> b) {
  static const std::uint8_t kVorbis[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
  std::uint32_t rate = 0;
  for (size_t i = 0; i + sizeof(kVorbis) + 9 <= b.size() && i < 512; ++i)
    if (std::memcmp(b.data() + i, kVorbis, sizeof(kVorbis)) == 0) {
      rate = U32(b.data() + i + sizeof(kVorbis) + 5);
      break;
    }
  if (rate == 0) return -1.0f;
  constexpr size_t kPageHeader = 27;
  if (b.size() < kPageHeader) return -1.0f;
  for (size_t i = b.size() - kPageHeader + 1; i-- > 0;) {
    if (std::memcmp(b.data() + i, "OggS", 4) != 0) continue;
    const std::uint64_t granule = U64(b.data() + i + 6);
    if (granule == ~std::uint64_t{0}) return -1.0f;  // a page with no finished packet
    return static_cast<float>(static_cast<double>(granule) / rate);
  }
  return -1.0f;
}

}  // namespace

float AudioClip::LengthOf(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
    return WavLength(bytes);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return OggLength(bytes);
  return -1.0f;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(std::string_view resourcePath, std::string& fault) {
  const auto file = Resources::Resolve(resourcePath);
  if (file.empty()) {
    fault = "not found under the asset folders";
    return nullptr;
  }
  if (!Audio::silent()) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
      fault = fmt::format("{} cannot be decoded: {}", file.string(), Mix_GetError());
      return nullptr;
    }
    const int frameBytes = Audio::bytesPerFrame() > 0 ? Audio::bytesPerFrame() : 4;
    const float length = static_cast<float>(chunk->alen) / static_cast<float>(frameBytes * Audio::frequency());
    return std::shared_ptr<AudioClip>(new AudioClip(std::string(resourcePath), length, chunk));
  }
  auto bytes = Resources::TryLoadBytes(resourcePath);
  const float length = bytes ? LengthOf(*bytes) : -1.0f;
  if (length < 0.0f) {
    fault = fmt::format("{} is not a WAV or Ogg Vorbis file", file.string());
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(std::string(resourcePath), length, nullptr));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
  auto& cache = Cache();
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  std::string fault;
  auto clip = LoadFile(resourcePath, fault);
  if (!clip) Log::Errorf("sound '{}': {}", resourcePath, fault);
  cache.emplace(std::string(resourcePath), clip);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::TryLoad(std::string_view resourcePath) {
  auto& cache = Cache();
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  std::string fault;
  auto clip = LoadFile(resourcePath, fault);
  cache.emplace(std::string(resourcePath), clip);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds) {
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), seconds > 0.0f ? seconds : 0.0f, nullptr));
}

void AudioClip::ClearCache() { Cache().clear(); }

AudioClip::~AudioClip() {
  if (m_chunk) Mix_FreeChunk(m_chunk);
}

}  // namespace engine
