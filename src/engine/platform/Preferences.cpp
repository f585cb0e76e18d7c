/*
 * Keeps ints and strings by key in one process-wide Store, which Open fills from a JSON file and
 * Save writes back. The getters and setters touch only the map in memory, so a change reaches the
 * disk only through a later Save. Open also decides what becomes of old content: an unreadable
 * file is moved aside at once, while one with some dropped values is remembered and copied aside
 * by the next Save. When the move fails, Save refuses until Open or Close resets the store.
 */
#include "engine/platform/Preferences.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/JsonDepth.h"
#include "engine/platform/KeepAside.h"

namespace engine {
namespace {

using Value = std::variant<int, std::string>;

struct Store {
  std::filesystem::path path;
  // The transparent std::less<> lets find take a string_view without building a string.
  std::map<std::string, Value, std::less<>> values;
  /// The file had values that were dropped: its bytes as read, kept aside before the first save
  /// rewrites it.
  std::string keepBeforeWrite;
  bool hasKeep = false;
  /// An unreadable file that could not be moved aside: never write over it.
  bool writeBlocked = false;
};

Store& S() {
  static Store store;
  return store;
}

// Keeps a file that could not be understood, under a name no later save will use. False when
// it is still in the way.
bool MoveAside(const std::filesystem::path& path) {
  std::string error;
  const std::filesystem::path aside = KeepAside::Move(path, error);
  if (aside.empty()) {
    Log::Errorf("{}: cannot move the unreadable preferences aside ({}); they will not be overwritten", path.string(),
                error.empty() ? "no free name" : error);
    return false;
  }
  Log::Warningf("{}: unreadable preferences kept as {}", path.string(), aside.string());
  return true;
}

// Writes the file as it was read under a free name, before the store replaces it.
bool KeepCopy(const std::filesystem::path& path, const std::string& bytes) {
  std::string error;
  const std::filesystem::path aside = KeepAside::Copy(path, bytes, error);
  if (aside.empty()) {
    Log::Errorf("{}: preferences not saved: the file as it was could not be kept first ({})", path.string(),
                error.empty() ? "no free name" : error);
    return false;
  }
  Log::Warningf("{}: the file as it was, with the values that were dropped, is kept as {}", path.string(),
                aside.string());
  return true;
}

}  // namespace

void Preferences::Open(const std::filesystem::path& path) {
  Store& s = S();
  s.path = path;
  // Everything is reset before reading, so each early return below leaves an empty store with no
  // flags from an earlier file.
  s.values.clear();
  s.keepBeforeWrite.clear();
  s.hasKeep = false;
  s.writeBlocked = false;
  std::string text, error;
  const FileReadStatus read = ReadRegularFile(path, Preferences::kMaxFileBytes, text, &error);
  // The path stays set, so the first Save creates the file.
  if (read == FileReadStatus::Missing) return;
  auto refuse = [&](const std::string& why) {
    Log::DataError(path.string(), "(document)", why + "; preferences start empty");
    if (!MoveAside(path)) s.writeBlocked = true;
  };
  if (read != FileReadStatus::Ok) return refuse(error);
  if (JsonNestingDepth(text, kMaxDataFileJsonDepth) > kMaxDataFileJsonDepth)
    return refuse("nests deeper than " + std::to_string(kMaxDataFileJsonDepth) + " levels");
  // With exceptions off, bad syntax or empty text gives a discarded value, which the next check
  // refuses.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return refuse("is not a JSON object");
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const nlohmann::json& v = it.value();
    // Unsigned first: a count past the signed range would wrap into it.
    const bool int32 = v.is_number_unsigned() ? v.get<std::uint64_t>() <= INT32_MAX
                                              : v.is_number_integer() && v.get<long long>() >= INT32_MIN &&
                                                    v.get<long long>() <= INT32_MAX;
    // 3000000000 parses as unsigned and is above 2147483647, so it is dropped, while -5 takes the
    // signed test and is stored. 1.0 is a float and is dropped too, as are booleans, null, arrays
    // and objects.
    if (int32) {
      s.values[it.key()] = static_cast<int>(v.get<long long>());
    } else if (v.is_string()) {
      s.values[it.key()] = v.get<std::string>();
    } else {
      Log::DataError(path.string(), it.key(), "is neither a 32-bit integer nor a string; ignored");
      s.hasKeep = true;
    }
  }
  if (s.hasKeep) s.keepBeforeWrite = std::move(text);
}

void Preferences::Close() {
  Store& s = S();
  s.path.clear();
  s.values.clear();
  s.keepBeforeWrite.clear();
  s.hasKeep = false;
  s.writeBlocked = false;
}

const std::filesystem::path& Preferences::path() { return S().path; }

// A key that holds a string gives the default: nothing is converted, though HasKey still says
// true.
int Preferences::GetInt(std::string_view key, int defaultValue) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  if (const int* i = std::get_if<int>(&it->second)) return *i;
  return defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) { S().values[std::string(key)] = value; }

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return std::string(defaultValue);
  if (const std::string* str = std::get_if<std::string>(&it->second)) return *str;
  return std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  S().values[std::string(key)] = std::string(value);
}

bool Preferences::HasKey(std::string_view key) { return S().values.find(key) != S().values.end(); }

void Preferences::DeleteKey(std::string_view key) {
  auto it = S().values.find(key);
  if (it != S().values.end()) S().values.erase(it);
}

bool Preferences::Save() {
  Store& s = S();
  if (s.path.empty()) {
    Log::Error("preferences not saved: no file was opened");
    return false;
  }
  if (s.writeBlocked) {
    Log::Errorf("{}: preferences not saved: an unreadable file that could not be moved aside is in the way",
                s.path.string());
    return false;
  }
  if (s.hasKeep) {
    // A failed copy leaves hasKeep set, so the next Save tries again and the file on disk is not
    // replaced before its copy exists.
    if (!KeepCopy(s.path, s.keepBeforeWrite)) return false;
    // Cleared even if the write below fails: the copy exists, and another Save would only make a
    // duplicate.
    s.hasKeep = false;
    s.keepBeforeWrite.clear();
  }
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : s.values) {
    if (const int* i = std::get_if<int>(&value))
      doc[key] = *i;
    else
      doc[key] = std::get<std::string>(value);
  }
  // The replace handler writes invalid UTF-8 as the replacement character, where the default
  // handler would throw.
  const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::filesystem::path temp = s.path;
  // Appending to the whole path keeps the temporary file in the same folder, so the rename does
  // not cross file systems.
  temp += ".tmp";
  std::string error;
  if (!AtomicFile::Write(s.path, temp, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, &error)) {
    Log::Errorf("{}: preferences not saved: {}", s.path.string(), error);
    return false;
  }
  return true;
}

}  // namespace engine
