/*
 * Loads sounds by path and finds how long they last. With a device open, LoadFile decodes the file
 * through the mixer and derives the length from the decoded size; on the silent backend it reads
 * only headers, through a ByteSource that serves memory and files alike. Load and TryLoad share
 * one cache, which also remembers failures, and differ only in logging. Clips are shared pointers,
 * so one dropped from the cache lives on while a source holds it.
 */
#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;  // null = missing
  return cache;
}

// Little-endian: the bytes 44 AC 00 00 in hex give 44100. Each byte is widened before its shift,
// as a shift by 24 in a signed int could reach the sign bit.
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The low word comes first.
std::uint64_t U64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(U32(p)) | static_cast<std::uint64_t>(U32(p + 4)) << 32;
}

// A clip's bytes, in memory or in its file: a length needs only a few headers of a file of
// megabytes, so a file is read piece by piece.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t size() const = 0;
  /// Up to n bytes from `at` (fewer at the end, none past it).
  virtual std::vector<std::uint8_t> Read(std::uint64_t at, std::uint64_t n) const = 0;
};

// Holds only a view, so the bytes must outlive it.
class SpanSource : public ByteSource {
 public:
  explicit SpanSource(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
  std::uint64_t size() const override { return m_bytes.size(); }
  std::vector<std::uint8_t> Read(std::uint64_t at, std::uint64_t n) const override {
    if (at >= m_bytes.size()) return {};
    const auto begin = m_bytes.begin() + static_cast<std::ptrdiff_t>(at);
    // Cutting n to what remains, and not adding at + n, keeps a huge n from wrapping around.
    return {begin, begin + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(n, m_bytes.size() - at))};
  }

 private:
  std::span<const std::uint8_t> m_bytes;
};

class FileSource : public ByteSource {
 public:
  // Opened at the end so that tellg gives the size. A file that cannot be opened counts as empty,
  // which ends as a length of -1.
  explicit FileSource(const std::filesystem::path& file) : m_in(file, std::ios::binary | std::ios::ate) {
    const std::streamoff end = m_in ? static_cast<std::streamoff>(m_in.tellg()) : -1;
    m_size = end > 0 ? static_cast<std::uint64_t>(end) : 0;
  }
  std::uint64_t size() const override { return m_size; }
  std::vector<std::uint8_t> Read(std::uint64_t at, std::uint64_t n) const override {
    if (at >= m_size) return {};
    std::vector<std::uint8_t> out(std::min<std::uint64_t>(n, m_size - at));
    // A read that came up short leaves the stream in a failed state, in which seekg would do
    // nothing.
    m_in.clear();
    m_in.seekg(static_cast<std::streamoff>(at));
    m_in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // Keeps only the bytes that really arrived, in case the file has become shorter since it was
    // opened.
    out.resize(static_cast<size_t>(std::max<std::streamsize>(0, m_in.gcount())));
    return out;
  }

 private:
  // Mutable because Read is const yet moves the stream's position.
  mutable std::ifstream m_in;
  std::uint64_t m_size = 0;
};

// RIFF/WAVE: the data chunk's size over the format chunk's bytes per second.
float WavLength(const ByteSource& b) {
  std::uint32_t byteRate = 0;
  // Skips "RIFF", the 4-byte total size and "WAVE".
  std::uint64_t at = 12;
  while (at + 8 <= b.size()) {
    const std::vector<std::uint8_t> chunk = b.Read(at, 8 + 16);  // a header and a format's first 16 bytes
    if (chunk.size() < 8) return -1.0f;
    const std::uint32_t size = U32(chunk.data() + 4);
    if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && size >= 16 && chunk.size() >= 8 + 16)
      byteRate = U32(chunk.data() + 8 + 8);
    if (std::memcmp(chunk.data(), "data", 4) == 0) {
      if (byteRate == 0) return -1.0f;
      // A streamed file may claim more data than it holds; count what is there.
      const std::uint64_t held = std::min<std::uint64_t>(size, b.size() - (at + 8));
      return static_cast<float>(static_cast<double>(held) / byteRate);
    }
    // Chunks of odd size carry a padding byte that their size leaves out: size 5 advances 8 + 5 +
    // 1 = 14. The 64-bit sum cannot wrap for a size near 4 GiB.
    at += 8 + static_cast<std::uint64_t>(size) + (size & 1u);
  }
  return -1.0f;
}

// Ogg Vorbis: the sample rate from the identification header, the sample count from the
// granule position of the last page.
float OggLength(const ByteSource& b) {
  static const std::uint8_t kVorbis[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
  constexpr std::uint64_t kSearched = 512;
  // The first bytes lie inside an Ogg page, so the identification header is searched for and not
  // expected at a fixed offset. The 9 extra bytes hold what follows its mark: a 4-byte version, a
  // channel count and the 4-byte sample rate.
  const std::vector<std::uint8_t> head = b.Read(0, kSearched + sizeof(kVorbis) + 9);
  std::uint32_t rate = 0;
  for (size_t i = 0; i + sizeof(kVorbis) + 9 <= head.size() && i < kSearched; ++i)
    if (std::memcmp(head.data() + i, kVorbis, sizeof(kVorbis)) == 0) {
      // 5 skips the version and the channel count.
      rate = U32(head.data() + i + sizeof(kVorbis) + 5);
      break;
    }
  if (rate == 0) return -1.0f;
  constexpr std::uint64_t kPageHeader = 27;
  if (b.size() < kPageHeader) return -1.0f;
  // The last page starts within its largest size (65 307 bytes) of the end: the end is searched
  // first, and the whole file only when no page starts there.
  for (const std::uint64_t span : {std::uint64_t{128} * 1024, b.size()}) {
    const std::uint64_t from = b.size() > span ? b.size() - span : 0;
    const std::vector<std::uint8_t> tail = b.Read(from, b.size() - from);
    if (tail.size() < kPageHeader) return -1.0f;
    // Goes backwards from the last place where a whole 27-byte page header fits, so the first
    // match is the page nearest the end.
    for (size_t i = tail.size() - kPageHeader + 1; i-- > 0;) {
      if (std::memcmp(tail.data() + i, "OggS", 4) != 0) continue;
      // The position follows the 4-byte mark, a version byte and a flags byte. It counts samples
      // per channel: 96000 at a rate of 48000 is 2 seconds.
      const std::uint64_t granule = U64(tail.data() + i + 6);
      if (granule == ~std::uint64_t{0}) return -1.0f;  // a page with no finished packet
      return static_cast<float>(static_cast<double>(granule) / rate);
    }
    // The first span already covered the whole file, so a second pass would find nothing new.
    if (from == 0) break;
  }
  return -1.0f;
}

// The content decides the format, not the file extension.
float Length(const ByteSource& b) {
  const std::vector<std::uint8_t> magic = b.Read(0, 12);
  if (magic.size() >= 12 && std::memcmp(magic.data(), "RIFF", 4) == 0 && std::memcmp(magic.data() + 8, "WAVE", 4) == 0)
    return WavLength(b);
  if (magic.size() >= 4 && std::memcmp(magic.data(), "OggS", 4) == 0) return OggLength(b);
  return -1.0f;
}

}  // namespace

float AudioClip::LengthOf(std::span<const std::uint8_t> bytes) { return Length(SpanSource(bytes)); }

float AudioClip::LengthOfFile(const std::filesystem::path& file) { return Length(FileSource(file)); }

// Describes a failure in fault and leaves the reporting to the caller.
std::shared_ptr<AudioClip> AudioClip::LoadFile(std::string_view resourcePath, std::string& fault) {
  const auto file = Resources::Resolve(resourcePath);
  if (file.empty()) {
    fault = "not found under the asset folders";
    return nullptr;
  }
  if (!Audio::silent()) {
    Mix_Chunk* chunk = Mixer::Get().LoadWAV(file.string().c_str());
    if (!chunk) {
      fault = fmt::format("{} cannot be decoded: {}", file.string(), Mix_GetError());
      return nullptr;
    }
    const int frameBytes = Audio::bytesPerFrame() > 0 ? Audio::bytesPerFrame() : 4;
    // alen is the size after decoding to the device's format, so the device's rate and frame size
    // apply and not the file's: 352800 bytes at 4 per frame and 44100 Hz last 2 seconds.
    const float length = static_cast<float>(chunk->alen) / static_cast<float>(frameBytes * Audio::frequency());
    return std::shared_ptr<AudioClip>(new AudioClip(std::string(resourcePath), length, chunk));
  }
  // A length of 0 is accepted; only a negative one marks an unreadable file.
  const float length = LengthOfFile(file);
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
  // A null clip is stored as well, so later calls for the same path neither touch the disk nor log
  // again until ClearCache.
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

// Does not enter the cache. A negative or NaN length becomes 0.
std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds) {
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), seconds > 0.0f ? seconds : 0.0f, nullptr));
}

void AudioClip::ClearCache() { Cache().clear(); }

// Runs when the last holder lets go, as the cache and the sources share ownership. A clip without
// samples has nothing to free.
AudioClip::~AudioClip() {
  if (m_chunk) Mixer::Get().FreeChunk(m_chunk);
}

}  // namespace engine
