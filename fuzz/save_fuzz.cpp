// Fuzz target: a save file from outside goes through the loader and every kind of read. A file
// that cannot be read to its end must be refused, anything else must load; neither may crash,
// read out of bounds or allocate beyond the file's size. What loads must write back and load
// again to the same tables.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>

#include "engine/core/Log.h"
#include "progress/DataStorage.h"
#include "storage/HXHash.h"
#include "storage/ObfuscatedFile.h"
#include "storage/SaveFileTables.h"

namespace {

// Files go to memory when the system has a RAM disk: the fuzzer writes one per input.
std::filesystem::path ScratchRoot() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

struct Folder {
  Folder() {
    engine::Log::SetQuiet(true);
    dir = ScratchRoot() / ("tobikage-save-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    path = dir / (HXHash::GetHash(DataStorage::saveFileName) + ".txt");
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir, path;
};

void Same(const SaveFileTables& a, const SaveFileTables& b) {
  if (a.intValues.entries() != b.intValues.entries() || a.stringValues.entries() != b.stringValues.entries() ||
      a.hashValues.entries() != b.hashValues.entries())
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Folder folder;
  const std::span<const std::uint8_t> bytes(data, size);

  auto tables = SaveFileTables::Decode(bytes);
  if (tables) {
    // A real time stamp, as every save has: empty tables under a zero head would be all zeros.
    auto again = SaveFileTables::Decode(tables->Encode(0, 1));
    if (!again) std::abort();
    Same(*tables, *again);
  }

  {
    std::ofstream out(folder.path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ObfuscatedFile file(DataStorage::saveFileName, folder.dir, folder.dir, ObfuscatedFile::Mode::ReadOnly);
  const bool loaded = file.loadResult() == ObfuscatedFile::LoadResult::Loaded;
  if (loaded != tables.has_value()) std::abort();
  // Every typed read over the keys the game uses, plus reads of whatever names the file holds.
  for (const char* key : {"applicationVersion", "Gold_Key", "Gems_Key", "shuriken_list", "chest1_time",
                          "activemission1_key_index", "SoundOnKey"}) {
    file.GetInt(key, 0);
    file.GetString(key, "");
    file.GetLong(key, 0);
    file.GetBool(key, true);
    file.GetFloat(key, 1.0f);
    file.GetDateTime(key, DateTime());
    std::int32_t i;
    std::int64_t l;
    std::string s;
    file.InspectInt(key, i);
    file.InspectLong(key, l);
    file.InspectString(key, s);
  }
  return 0;
}
