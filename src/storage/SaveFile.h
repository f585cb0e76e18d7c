// The key-value interface through which every progress record reads and writes the save.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/DateTime.h"

/// Getters return `returnDefault` for a key that is missing or fails its integrity check.
/// Setters change memory only; Save() writes. Single-threaded: game thread only.
class SaveFile {
 public:
  virtual ~SaveFile() = default;

  /// Writes the file when something changed. False when the write failed (the previous file
  /// is then kept and the changes stay pending for the next Save).
  virtual bool Save() = 0;
  virtual std::string GetString(const std::string& key, const std::string& returnDefault) = 0;
  virtual void SetString(const std::string& key, const std::string& val) = 0;
  virtual int GetInt(const std::string& key, int returnDefault) = 0;
  virtual void SetInt(const std::string& key, int val) = 0;
  virtual std::int64_t GetLong(const std::string& key, std::int64_t returnDefault) = 0;
  virtual void SetLong(const std::string& key, std::int64_t val) = 0;
  virtual float GetFloat(const std::string& key, float returnDefault) = 0;
  virtual void SetFloat(const std::string& key, float val) = 0;
  virtual std::uint32_t GetUInt(const std::string& key, std::uint32_t returnDefault) = 0;
  virtual void SetUInt(const std::string& key, std::uint32_t val) = 0;
  virtual bool GetBool(const std::string& key, bool returnDefault) = 0;
  virtual void SetBool(const std::string& key, bool val) = 0;
  virtual DateTime GetDateTime(const std::string& key, DateTime returnDefault) = 0;
  virtual void SetDateTime(const std::string& key, DateTime val) = 0;
};
