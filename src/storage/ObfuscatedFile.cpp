/*
 * Holds a save file's tables in memory and gives typed access to them by key. The constructor
 * loads a readable legacy file if there is one, otherwise the current file, and tries to move
 * unreadable ones aside. Getters look up entries under hashed keys, check them against a stored
 * hash and cache the result; setters update the tables and the cache and mark the file dirty.
 * Changed values reach the disk only in Save, which first keeps a copy of the file if a value
 * failed its check. The Inspect methods judge entries without touching the cache or that state.
 */
#include "storage/ObfuscatedFile.h"

#include <bit>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileRead.h"
#include "storage/HXHash.h"
#include "storage/HXRuntimeInt.h"
#include "storage/SaveFileConstants.h"

namespace {

using SaveFileConstants::HASH_SALT;
using SaveFileConstants::HASH_SUFFIX;
using SaveFileConstants::MASK_SUFFIX;

std::string Cat(const std::string& a, std::string_view b) {
  std::string s;
  s.reserve(a.size() + b.size());
  s += a;
  s += b;
  return s;
}

// The halves are cut from the unsigned bit pattern: 4294967296 gives low 0 and high 1, and -1
// gives -1 for both.
std::int32_t Low(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint64_t>(v) & 0xFFFFFFFFu); }
std::int32_t High(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint64_t>(v) >> 32); }
std::int64_t Join(std::int32_t low, std::int32_t high) {
  // The low half goes through uint32_t so that a negative one does not spread its sign over the
  // high half: low -1 with high 0 joins to 4294967295.
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) |
                                   static_cast<std::uint32_t>(low));
}

}  // namespace

ObfuscatedFile::ObfuscatedFile(const std::string& name, std::filesystem::path dataDir, std::filesystem::path legacyDir,
                               Mode mode)
    : m_dataDir(std::move(dataDir)), m_legacyDir(std::move(legacyDir)), m_mode(mode) {
  if (m_dataDir.empty()) {
    // _filePath stays empty on this path, and Save refuses to write because of it.
    engine::Log::Error("save file: no data folder; progress is kept in memory only");
    return;
  }
  const std::string fileName = Cat(HXHash::GetHash(name), SaveFileConstants::FILE_EXTENSION);
  const std::filesystem::path legacy = GetInternalSavePath();
  _filePath = m_dataDir / fileName;
  _tempPath = m_dataDir /
              Cat(HXHash::GetHash(Cat(name, SaveFileConstants::TEMP_NAME_SUFFIX)), SaveFileConstants::FILE_EXTENSION);
  m_legacyFilePath = legacy / fileName;

  std::error_code ec;
  // The same folder however it is spelt ("dir", "dir/", "dir/.", a link to it): reading it as a
  // legacy folder would delete the save just written there.
  const bool sameFolder = legacy == m_dataDir || std::filesystem::equivalent(legacy, m_dataDir, ec);
  if (!sameFolder && std::filesystem::exists(m_legacyFilePath, ec)) {
    SaveFileTables tables;
    std::string error;
    if (ReadFile(m_legacyFilePath, tables, error)) {
      m_tables = std::move(tables);
      m_readFrom = m_legacyFilePath;
      m_loadResult = LoadResult::LoadedLegacy;
      // The contents still have to reach _filePath; the legacy file goes only after that.
      _dirty = true;
      // In read-only mode the legacy file is never scheduled for deletion.
      m_legacyPendingDelete = m_mode == Mode::ReadWrite;
      return;
    }
    engine::Log::Errorf("{}: legacy save file unreadable ({}); reading {} instead", m_legacyFilePath.string(), error,
                        _filePath.string());
    // If the file cannot be moved, Save will refuse to write, although the current file is still
    // read below.
    if (m_mode == Mode::ReadWrite && !MoveAside(m_legacyFilePath)) m_writeBlocked = true;
  }
  // A missing file is no failure: the tables stay empty and no error is recorded.
  if (!std::filesystem::exists(_filePath, ec)) return;
  std::string error;
  if (ReadFile(_filePath, m_tables, error)) {
    m_loadResult = LoadResult::Loaded;
    m_readFrom = _filePath;
    return;
  }
  m_tables = SaveFileTables{};
  m_loadResult = LoadResult::Failed;
  m_loadError = error;
  engine::Log::Errorf("{}: save file unreadable ({}); starting with empty progress", _filePath.string(), error);
  if (m_mode == Mode::ReadWrite && !MoveAside(_filePath)) m_writeBlocked = true;
}

// Reads and decodes a whole file of limited size. `out` and m_readBytes change only when both
// steps succeed, so a failed legacy read leaves nothing behind for the current file.
bool ObfuscatedFile::ReadFile(const std::filesystem::path& path, SaveFileTables& out, std::string& error) {
  std::string bytes;
  if (engine::ReadRegularFile(path, SaveFileConstants::MAX_FILE_BYTES, bytes, &error) != engine::FileReadStatus::Ok)
    return false;
  auto tables = SaveFileTables::Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, &error);
  if (!tables) return false;
  out = std::move(*tables);
  // Kept as read until a value found faulty needs the file copied before it is rewritten.
  m_readBytes.assign(bytes.begin(), bytes.end());
  return true;
}

std::string ObfuscatedFile::CompactStamp() {
  const std::string stamp = DateTime::UtcNow().ToString();
  std::string compact;
  // Keeping only the digits makes the stamp fit for a file name: "2024-05-06 07:08:09" becomes
  // "20240506070809".
  for (char c : stamp)
    if (c >= '0' && c <= '9') compact += c;
  return compact;
}

bool ObfuscatedFile::MoveAside(const std::filesystem::path& path) {
  const std::string compact = CompactStamp();
  std::error_code ec;
  // Names taken within the same second get "-1", "-2" and so on. Taken names are skipped because a
  // rename can replace an existing file.
  for (int n = 0; n < 100; ++n) {
    std::filesystem::path aside = path;
    aside += ".unreadable-" + compact + (n ? "-" + std::to_string(n) : std::string());
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(path, aside, ec);
    // A failed rename ends the search, and `ec` then supplies the reason for the message below.
    if (ec) break;
    engine::AtomicFile::SyncDirectory(path.parent_path());
    m_movedAsidePath = aside;
    engine::Log::Warningf("{}: unreadable save file kept as {}", path.string(), aside.string());
    return true;
  }
  engine::Log::Errorf("{}: cannot move the unreadable save file aside ({}); it will not be overwritten", path.string(),
                      ec ? ec.message() : "no free name");
  return false;
}

std::filesystem::path ObfuscatedFile::GetInternalSavePath() const {
  return m_legacyDir.empty() ? m_dataDir : m_legacyDir;
}

bool ObfuscatedFile::Save() {
  if (!_dirty) return true;
  // The refusals that use this leave _dirty set, so a later Save tries again instead of reporting
  // success.
  auto refuse = [this](std::string why) {
    engine::Log::Error(why);
    m_lastSaveError = std::move(why);
    return false;
  };
  if (_filePath.empty()) return refuse("save file: not written, there is no data folder");
  if (m_mode == Mode::ReadOnly) return refuse(_filePath.string() + ": opened read-only; not written");
  if (m_writeBlocked)
    return refuse(_filePath.string() + ": not written, an unreadable save that could not be moved aside is in the way");
  // The copy has to come before the write that replaces the faulty values. The flag is cleared
  // only once the copy succeeded, so a failure here is retried by the next Save.
  if (m_keepBeforeWrite) {
    if (!KeepCopyBeforeWrite()) {
      // KeepCopyBeforeWrite has already logged its failure, so only the error text is set here,
      // without going through `refuse`.
      m_lastSaveError = _filePath.string() + ": not written, the file as it was could not be kept first";
      return false;
    }
    m_keepBeforeWrite = false;
  }
  _dirty = false;
  const std::vector<std::uint8_t> bytes = m_tables.Encode(versionNumber, DateTime::UtcNow().Ticks());
  std::string error;
  if (!engine::AtomicFile::Write(_filePath, _tempPath, bytes, &error)) {
    // The previous file is untouched; keep the changes pending so a later save retries.
    _dirty = true;
    return refuse(_filePath.string() + ": save failed: " + error);
  }
  m_lastSaveError.clear();
  ++m_writeCount;
  // By now the contents have reached _filePath, so the legacy file may go. If deleting it fails,
  // the flag stays set and the next successful write tries again; the save itself still counts as
  // done.
  if (m_legacyPendingDelete) {
    std::error_code ec;
    std::filesystem::remove(m_legacyFilePath, ec);
    if (ec) {
      engine::Log::Errorf("{}: legacy save file not deleted: {}", m_legacyFilePath.string(), ec.message());
    } else {
      m_legacyPendingDelete = false;
      engine::AtomicFile::SyncDirectory(m_legacyFilePath.parent_path());
    }
  }
  return true;
}

// ---- typed access ----

int ObfuscatedFile::GetInt(const std::string& key, int returnDefault) {
  // The cache also holds defaults and values that failed their check. The default of the first
  // call therefore answers later calls for the same key until SetInt replaces it.
  if (auto it = _loadedInts.find(key); it != _loadedInts.end()) return it->second;
  bool incomplete = false;
  int v = LookupInt(key, returnDefault, incomplete);
  if (incomplete) IntegrityFailed(key, "has a value without its mask");
  // A value equal to the default is not checked, because a failure would return the same number.
  // This also lets an absent key pass without a report.
  if (v != returnDefault && !CheckHashValue(key, std::to_string(v))) {
    IntegrityFailed(key, "failed its integrity check");
    v = returnDefault;
  }
  _loadedInts.emplace(key, v);
  return v;
}

void ObfuscatedFile::SetInt(const std::string& key, int val) {
  // Only a cached value can skip the write. A key that was not read yet is written even when the
  // table already holds the same number.
  if (auto it = _loadedInts.find(key); it != _loadedInts.end() && it->second == val) return;
  SetIntValue(key, val);
  SetHashValue(key, std::to_string(val));
  _loadedInts[key] = val;
}

std::int64_t ObfuscatedFile::GetLong(const std::string& key, std::int64_t returnDefault) {
  if (auto it = _loadedLongs.find(key); it != _loadedLongs.end()) return it->second;
  bool incomplete = false;
  // A long is stored as two masked ints under the key plus "_i0" and "_i1". A half that is absent
  // or has no mask takes the matching half of the default, and the joined number is then checked
  // as one.
  const std::int32_t low = LookupInt(Cat(key, "_i0"), Low(returnDefault), incomplete);
  const std::int32_t high = LookupInt(Cat(key, "_i1"), High(returnDefault), incomplete);
  if (incomplete) IntegrityFailed(key, "has a value without its mask");
  std::int64_t v = Join(low, high);
  if (v != returnDefault && !CheckHashValue(key, std::to_string(v))) {
    IntegrityFailed(key, "failed its integrity check");
    v = returnDefault;
  }
  _loadedLongs.emplace(key, v);
  return v;
}

void ObfuscatedFile::SetLong(const std::string& key, std::int64_t val) {
  if (auto it = _loadedLongs.find(key); it != _loadedLongs.end() && it->second == val) return;
  SetIntValue(Cat(key, "_i0"), Low(val));
  SetIntValue(Cat(key, "_i1"), High(val));
  // One hash covers both halves: it is made from the decimal text of the whole number and filed
  // under the plain key.
  SetHashValue(key, std::to_string(val));
  _loadedLongs[key] = val;
}

std::string ObfuscatedFile::GetString(const std::string& key, const std::string& returnDefault) {
  if (auto it = _loadedStrings.find(key); it != _loadedStrings.end()) return it->second;
  std::string s = GetStringValue(key, returnDefault);
  // Strings are stored unmasked, so the hash is their only check; as with ints, a value equal to
  // the default skips it.
  if (s != returnDefault && !CheckHashValue(key, s)) {
    IntegrityFailed(key, "failed its integrity check");
    s = returnDefault;
  }
  _loadedStrings.emplace(key, s);
  return s;
}

void ObfuscatedFile::SetString(const std::string& key, const std::string& val) {
  if (auto it = _loadedStrings.find(key); it != _loadedStrings.end() && it->second == val) return;
  SetStringValue(key, val);
  SetHashValue(key, val);
  _loadedStrings[key] = val;
}

float ObfuscatedFile::GetFloat(const std::string& key, float returnDefault) {
  // The float travels as its bit pattern, so 1.0f is stored as the int 1065353216 and comes back
  // exactly. The default is converted the same way, so GetInt compares bits, not float values.
  return std::bit_cast<float>(GetInt(key, std::bit_cast<std::int32_t>(returnDefault)));
}
void ObfuscatedFile::SetFloat(const std::string& key, float val) { SetInt(key, std::bit_cast<std::int32_t>(val)); }

std::uint32_t ObfuscatedFile::GetUInt(const std::string& key, std::uint32_t returnDefault) {
  // Values above the int range wrap on the way in and back: 4294967295 is stored and hashed as -1.
  return std::bit_cast<std::uint32_t>(GetInt(key, std::bit_cast<std::int32_t>(returnDefault)));
}
void ObfuscatedFile::SetUInt(const std::string& key, std::uint32_t val) {
  SetInt(key, std::bit_cast<std::int32_t>(val));
}

bool ObfuscatedFile::GetBool(const std::string& key, bool returnDefault) {
  // Only 1 counts as true; a stored 2 reads as false even when the default is true.
  return GetInt(key, returnDefault ? 1 : 0) == 1;
}
void ObfuscatedFile::SetBool(const std::string& key, bool val) { SetInt(key, val ? 1 : 0); }

DateTime ObfuscatedFile::GetDateTime(const std::string& key, DateTime returnDefault) {
  // Tick 0 means "not set" here, so a stored DateTime() reads back as returnDefault. Because
  // GetLong gets 0, its cache does not hold returnDefault, and each call may pass a different one.
  const std::int64_t t = GetLong(key, 0);
  return t == 0 ? returnDefault : DateTime(t);
}
void ObfuscatedFile::SetDateTime(const std::string& key, DateTime val) { SetLong(key, val.Ticks()); }

// ---- stored tables ----

std::string ObfuscatedFile::HashedKey(const std::string& key) { return HXHash::GetHash(key); }
// Value and mask share the intValues table; the suffix gives the mask a key of its own.
std::string ObfuscatedFile::HashedMaskKey(const std::string& key) { return HXHash::GetHash(Cat(key, MASK_SUFFIX)); }
std::string ObfuscatedFile::HashedHashKey(const std::string& key) { return HXHash::GetHash(Cat(key, HASH_SUFFIX)); }

// Reads the table directly: no cache, no hash check, and a missing mask is not reported.
int ObfuscatedFile::GetIntValue(const std::string& key, int returnDefault) const {
  bool incomplete = false;
  return LookupInt(key, returnDefault, incomplete);
}

int ObfuscatedFile::LookupInt(const std::string& key, int returnDefault, bool& incomplete) const {
  const std::int32_t* value = m_tables.intValues.Find(HashedKey(key));
  if (!value) return returnDefault;
  const std::int32_t* mask = m_tables.intValues.Find(HashedMaskKey(key));
  // Without its mask the number cannot be recovered, so the caller gets the default and
  // `incomplete` tells it why. The flag is only ever set here, never cleared, which lets GetLong
  // share one flag between both halves.
  if (!mask) {
    incomplete = true;
    return returnDefault;
  }
  return *value ^ *mask;
}

void ObfuscatedFile::IntegrityFailed(const std::string& key, std::string_view what) {
  // The value reads as its default; the stored one is gone at the next write unless the file
  // as it was is kept first.
  if (m_mode == Mode::ReadWrite) m_keepBeforeWrite = true;
  // insert reports whether the key was new, so a key that fails twice, first for its mask and then
  // for its hash, is logged once.
  if (!m_integrityFailures.insert(key).second) return;
  engine::Log::DataError(m_readFrom.empty() ? _filePath.string() : m_readFrom.string(), key,
                         std::string(what) + "; it reads as its default");
}

bool ObfuscatedFile::KeepCopyBeforeWrite() {
  // When no file was read there is nothing to preserve, and the write may go ahead.
  if (m_readFrom.empty()) return true;
  const std::string stamp = CompactStamp();
  std::error_code ec;
  std::filesystem::path copy;
  for (int n = 0; n < 100; ++n) {
    copy = m_readFrom;
    copy += ".before-reset-" + stamp + (n ? "-" + std::to_string(n) : std::string());
    if (!std::filesystem::exists(copy, ec)) break;
  }
  std::filesystem::path temp = copy;
  temp += ".tmp";
  std::string error;
  // Writes the bytes held since loading, not the tables, so the copy shows the file as it was
  // read. It is named after m_readFrom, which may be the legacy file.
  if (!engine::AtomicFile::Write(copy, temp, m_readBytes, &error)) {
    engine::Log::Errorf(
        "{}: not written: the file as it was could not be kept before values that failed their "
        "check are replaced ({})",
        _filePath.string(), error);
    return false;
  }
  engine::Log::Warningf("{}: the file as it was before values that failed their check were reset is kept as {}",
                        m_readFrom.string(), copy.string());
  m_readBytes.clear();
  m_readBytes.shrink_to_fit();
  return true;
}

void ObfuscatedFile::SetIntValue(const std::string& key, int val) {
  // Each write draws a new mask, so value and mask must be set together. With mask 3 the value 5
  // is stored as 6, and 6 ^ 3 gives 5 again.
  const std::int32_t r = HXRuntimeInt::RandomMask();
  m_tables.intValues.Set(HashedKey(key), val ^ r);
  m_tables.intValues.Set(HashedMaskKey(key), r);
  _dirty = true;
}

std::string ObfuscatedFile::GetStringValue(const std::string& key, const std::string& returnDefault) const {
  const std::string* s = m_tables.stringValues.Find(HashedKey(key));
  return s ? *s : returnDefault;
}

void ObfuscatedFile::SetStringValue(const std::string& key, const std::string& val) {
  m_tables.stringValues.Set(HashedKey(key), val);
  _dirty = true;
}

// The entry depends on the key alone, not on the type, so an int, a long and a string under one
// key would overwrite each other's hash. It does not set _dirty; the setters rely on the value
// they store first for that.
void ObfuscatedFile::SetHashValue(const std::string& key, const std::string& val) {
  m_tables.hashValues.Set(HashedHashKey(key), HXHash::GetHash(Cat(val, HASH_SALT)));
}

bool ObfuscatedFile::CheckHashValue(const std::string& key, const std::string& val) const {
  const std::string* stored = m_tables.hashValues.Find(HashedHashKey(key));
  // A missing hash counts as a failed check, the same as a wrong one.
  return stored && *stored == HXHash::GetHash(Cat(val, HASH_SALT));
}

// ---- inspection ----

namespace {
void Reason(std::string* out, const char* what) {
  // Callers that need only the verdict may pass null for the reason.
  if (out) *out = what;
}

// No value under the key: absent, unless its integrity entry was left behind.
ObfuscatedFile::Integrity NoValue(bool hasHash, std::string* reason) {
  if (!hasHash) return ObfuscatedFile::Integrity::Absent;
  Reason(reason, "integrity entry without a value");
  return ObfuscatedFile::Integrity::Failed;
}
}  // namespace

ObfuscatedFile::Integrity ObfuscatedFile::CheckIntegrity(const std::string& key, const std::string& text, bool hasHash,
                                                         std::string* reason) const {
  // CheckHashValue gives the same answer for a missing and a wrong hash, so the missing one is
  // told apart first.
  if (!hasHash) {
    Reason(reason, "integrity entry missing");
    return Integrity::Failed;
  }
  if (!CheckHashValue(key, text)) {
    Reason(reason, "integrity hash does not match");
    return Integrity::Failed;
  }
  return Integrity::Passed;
}

ObfuscatedFile::Integrity ObfuscatedFile::InspectIntEntries(const std::string& key, std::int32_t& value,
                                                            std::string* reason) const {
  const std::int32_t* masked = m_tables.intValues.Find(HashedKey(key));
  const std::int32_t* mask = m_tables.intValues.Find(HashedMaskKey(key));
  if (!masked && !mask) return Integrity::Absent;
  if (!masked) {
    Reason(reason, "value entry missing");
    return Integrity::Failed;
  }
  if (!mask) {
    // Hands out the number still masked, since there is nothing to unmask it with; the result is
    // Failed all the same.
    value = *masked;
    Reason(reason, "mask entry missing");
    return Integrity::Failed;
  }
  value = *masked ^ *mask;
  return Integrity::Passed;
}

ObfuscatedFile::Integrity ObfuscatedFile::InspectInt(const std::string& key, std::int32_t& value,
                                                     std::string* reason) const {
  Integrity i = InspectIntEntries(key, value, reason);
  // Looked up before the Absent case, because a hash left without a value makes that case a
  // failure.
  const bool hasHash = m_tables.hashValues.Contains(HashedHashKey(key));
  if (i == Integrity::Absent) return NoValue(hasHash, reason);
  // InspectIntEntries has already filled in the reason.
  if (i == Integrity::Failed) return i;
  return CheckIntegrity(key, std::to_string(value), hasHash, reason);
}

ObfuscatedFile::Integrity ObfuscatedFile::InspectLong(const std::string& key, std::int64_t& value,
                                                      std::string* reason) const {
  std::int32_t low = 0, high = 0;
  const Integrity il = InspectIntEntries(Cat(key, "_i0"), low, reason);
  // Both halves are inspected even if the first fails, so that `value` can be joined; if both
  // fail, the second reason replaces the first.
  const Integrity ih = InspectIntEntries(Cat(key, "_i1"), high, reason);
  const bool hasHash = m_tables.hashValues.Contains(HashedHashKey(key));
  if (il == Integrity::Absent && ih == Integrity::Absent) return NoValue(hasHash, reason);
  // A half with no value entry counts as 0 here, not as half of a default as in GetLong.
  value = Join(low, high);
  if (il != Integrity::Passed || ih != Integrity::Passed) {
    // Absent is a valid result for a single half, but next to a half that exists it makes the long
    // incomplete, so the reason is set here.
    if (il == Integrity::Absent || ih == Integrity::Absent) Reason(reason, "one half of the value missing");
    return Integrity::Failed;
  }
  return CheckIntegrity(key, std::to_string(value), hasHash, reason);
}

ObfuscatedFile::Integrity ObfuscatedFile::InspectString(const std::string& key, std::string& value,
                                                        std::string* reason) const {
  const std::string* s = m_tables.stringValues.Find(HashedKey(key));
  const bool hasHash = m_tables.hashValues.Contains(HashedHashKey(key));
  if (!s) return NoValue(hasHash, reason);
  // Filled in before the check, so the caller gets the stored text even when the verdict is
  // Failed.
  value = *s;
  return CheckIntegrity(key, *s, hasHash, reason);
}
