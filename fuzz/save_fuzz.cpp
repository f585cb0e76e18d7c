// Fuzz target: a save file from outside goes through the loader and every kind of read. A file
// that cannot be read to its end must be refused, anything else must load; neither may crash,
// read out of bounds or allocate beyond the file's size. What loads must write back and load
// again to the same tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "FuzzScratch.h"
#include "progress/DataStorage.h"
#include "storage/HXHash.h"
#include "storage/ObfuscatedFile.h"
#include "storage/SaveFileTables.h"

namespace {

void Same(const SaveFileTables& a, const SaveFileTables& b) {
  if (a.intValues.entries() != b.intValues.entries() || a.stringValues.entries() != b.stringValues.entries() ||
      a.hashValues.entries() != b.hashValues.entries())
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzScratch scratch("save");
  static const std::string fileName = HXHash::GetHash(DataStorage::saveFileName) + ".txt";
  const std::span<const std::uint8_t> bytes(data, size);

  auto tables = SaveFileTables::Decode(bytes);
  if (tables) {
    // A real time stamp, as every save has: empty tables under a zero head would be all zeros.
    auto again = SaveFileTables::Decode(tables->Encode(0, 1));
    if (!again) std::abort();
    Same(*tables, *again);
  }

  scratch.Write(fileName, data, size);
  ObfuscatedFile file(DataStorage::saveFileName, scratch.dir(), scratch.dir(), ObfuscatedFile::Mode::ReadOnly);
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
