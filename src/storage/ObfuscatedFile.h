// The game's save file: every key stored only as a hash of its name, every integer XOR-masked
// with a mask kept beside it, and every value guarded by an integrity hash checked on first
// read. Written whole and atomically, and only when something changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "storage/SaveFile.h"
#include "storage/SaveFileTables.h"

class ObfuscatedFile : public SaveFile {
 public:
  enum class Mode {
    /// The game's mode: an unreadable file is moved aside, Save() writes.
    ReadWrite,
    /// Inspection: nothing on disk is touched, Save() refuses.
    ReadOnly,
  };
  enum class LoadResult {
    /// No file: every value reads as its default.
    Missing,
    Loaded,
    /// Read from the legacy folder; the next Save() writes it to the current path and only
    /// then deletes the legacy file.
    LoadedLegacy,
    /// The file could not be read to its end. The tables start empty; in ReadWrite mode the
    /// file was moved aside (movedAsidePath()) before anything could overwrite it.
    Failed,
  };
  /// What an inspection of one stored value found.
  enum class Integrity {
    Absent,  // no entry of this key at all
    Passed,
    Failed,  // a value without its mask or hash, or a hash that does not match
  };

  /// Opens the save named `name` in `dataDir`: the file H(name).txt, or the legacy file of the
  /// same name in `legacyDir` when that folder differs from `dataDir` and holds one. An empty
  /// `legacyDir` means the data folder (no legacy location). An empty `dataDir` gives a save
  /// kept in memory only, whose Save() fails.
  ObfuscatedFile(const std::string& name, std::filesystem::path dataDir, std::filesystem::path legacyDir = {},
                 Mode mode = Mode::ReadWrite);

  /// The file-format version written at the head of the file; nothing sets it.
  int versionNumber = 0;

  bool Save() override;
  std::string GetString(const std::string& key, const std::string& returnDefault) override;
  void SetString(const std::string& key, const std::string& val) override;
  int GetInt(const std::string& key, int returnDefault) override;
  void SetInt(const std::string& key, int val) override;
  std::int64_t GetLong(const std::string& key, std::int64_t returnDefault) override;
  void SetLong(const std::string& key, std::int64_t val) override;
  float GetFloat(const std::string& key, float returnDefault) override;
  void SetFloat(const std::string& key, float val) override;
  std::uint32_t GetUInt(const std::string& key, std::uint32_t returnDefault) override;
  void SetUInt(const std::string& key, std::uint32_t val) override;
  bool GetBool(const std::string& key, bool returnDefault) override;
  void SetBool(const std::string& key, bool val) override;
  DateTime GetDateTime(const std::string& key, DateTime returnDefault) override;
  void SetDateTime(const std::string& key, DateTime val) override;

  LoadResult loadResult() const { return m_loadResult; }
  /// Why the load failed (empty otherwise).
  const std::string& loadError() const { return m_loadError; }
  /// Keys whose stored value failed its check and read as the default (each logged once).
  const std::unordered_set<std::string>& integrityFailures() const { return m_integrityFailures; }
  /// Where an unreadable file was kept (empty when none was moved).
  const std::filesystem::path& movedAsidePath() const { return m_movedAsidePath; }
  const std::filesystem::path& filePath() const { return _filePath; }
  const std::filesystem::path& tempPath() const { return _tempPath; }
  const std::filesystem::path& legacyFilePath() const { return m_legacyFilePath; }
  bool dirty() const { return _dirty; }
  /// Why the last Save() wrote nothing while there were changes (empty after a good one).
  const std::string& lastSaveError() const { return m_lastSaveError; }
  /// How many times Save() has written the file.
  int writeCount() const { return m_writeCount; }
  const SaveFileTables& tables() const { return m_tables; }

  /// Inspection without side effects: bypasses and never fills the caches. `value` is set
  /// when an entry was found, even one that fails.
  Integrity InspectInt(const std::string& key, std::int32_t& value, std::string* reason = nullptr) const;
  Integrity InspectLong(const std::string& key, std::int64_t& value, std::string* reason = nullptr) const;
  Integrity InspectString(const std::string& key, std::string& value, std::string* reason = nullptr) const;

  /// The hashed names of the entries that one key occupies (for finding unknown entries).
  static std::string HashedKey(const std::string& key);
  static std::string HashedMaskKey(const std::string& key);
  static std::string HashedHashKey(const std::string& key);

 protected:
  int GetIntValue(const std::string& key, int returnDefault) const;
  void SetIntValue(const std::string& key, int val);
  std::string GetStringValue(const std::string& key, const std::string& returnDefault) const;
  void SetStringValue(const std::string& key, const std::string& val);
  void SetHashValue(const std::string& key, const std::string& val);
  bool CheckHashValue(const std::string& key, const std::string& val) const;
  std::filesystem::path GetInternalSavePath() const;

 private:
  bool ReadFile(const std::filesystem::path& path, SaveFileTables& out, std::string& error);
  /// Keeps an unreadable file under a new name in its folder. False when it could not.
  bool MoveAside(const std::filesystem::path& path);
  Integrity InspectIntEntries(const std::string& key, std::int32_t& value, std::string* reason) const;
  /// The last check of a value read whole (`text`, as it was hashed): its integrity entry must be
  /// there and match.
  Integrity CheckIntegrity(const std::string& key, const std::string& text, bool hasHash, std::string* reason) const;
  /// GetIntValue that also tells a value stored without its mask.
  int LookupInt(const std::string& key, int returnDefault, bool& incomplete) const;
  /// A stored value was dropped for its default: logged once per key, and the file as it was
  /// is copied aside before the next write replaces it.
  void IntegrityFailed(const std::string& key, std::string_view what);
  bool KeepCopyBeforeWrite();
  static std::string CompactStamp();

  std::filesystem::path m_dataDir;
  std::filesystem::path m_legacyDir;
  std::filesystem::path _filePath;
  std::filesystem::path _tempPath;
  std::filesystem::path m_legacyFilePath;
  bool _dirty = false;
  Mode m_mode;
  LoadResult m_loadResult = LoadResult::Missing;
  std::string m_loadError;
  std::filesystem::path m_movedAsidePath;
  /// An unreadable file that could not be moved aside must not be overwritten.
  bool m_writeBlocked = false;
  /// The legacy file was read; delete it once its contents are safely in _filePath.
  bool m_legacyPendingDelete = false;
  int m_writeCount = 0;
  std::string m_lastSaveError;
  /// The file the tables were read from (empty when none was).
  std::filesystem::path m_readFrom;
  /// Its bytes as read, for the copy kept before a faulty value is replaced.
  std::vector<std::uint8_t> m_readBytes;
  bool m_keepBeforeWrite = false;
  std::unordered_set<std::string> m_integrityFailures;

  std::unordered_map<std::string, int> _loadedInts;
  std::unordered_map<std::string, std::int64_t> _loadedLongs;
  std::unordered_map<std::string, std::string> _loadedStrings;
  SaveFileTables m_tables;
};
