#include "engine/platform/Preferences.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileRead.h"

namespace engine {
namespace {

using Value = std::variant<int, std::string>;

struct Store {
  std::filesystem::path path;
  std::map<std::string, Value, std::less<>> values;
};

Store& S() {
  static Store store;
  return store;
}

// Keeps a file that could not be understood, under a name no later save will use.
void MoveAside(const std::filesystem::path& path) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = path;
    aside += ".broken-" + std::to_string(n);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(path, aside, ec);
    if (ec)
      Log::Errorf("{}: cannot move the unreadable preferences aside: {}", path.string(), ec.message());
    else
      Log::Warningf("{}: unreadable preferences kept as {}", path.string(), aside.string());
    return;
  }
}

}  // namespace

void Preferences::Open(const std::filesystem::path& path) {
  Store& s = S();
  s.path = path;
  s.values.clear();
  std::string text, error;
  const FileReadStatus read = ReadRegularFile(path, Preferences::kMaxFileBytes, text, &error);
  if (read == FileReadStatus::Missing) return;
  if (read != FileReadStatus::Ok) {
    Log::DataError(path.string(), "(document)", error + "; preferences start empty");
    MoveAside(path);
    return;
  }
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::DataError(path.string(), "(document)", "is not a JSON object; preferences start empty");
    MoveAside(path);
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const nlohmann::json& v = it.value();
    if (v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX)
      s.values[it.key()] = static_cast<int>(v.get<long long>());
    else if (v.is_string())
      s.values[it.key()] = v.get<std::string>();
    else
      Log::DataError(path.string(), it.key(), "is neither a 32-bit integer nor a string; ignored");
  }
}

void Preferences::Close() {
  S().path.clear();
  S().values.clear();
}

const std::filesystem::path& Preferences::path() { return S().path; }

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
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : s.values) {
    if (const int* i = std::get_if<int>(&value))
      doc[key] = *i;
    else
      doc[key] = std::get<std::string>(value);
  }
  const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::filesystem::path temp = s.path;
  temp += ".tmp";
  std::string error;
  if (!AtomicFile::Write(s.path, temp, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, &error)) {
    Log::Errorf("{}: preferences not saved: {}", s.path.string(), error);
    return false;
  }
  return true;
}

}  // namespace engine
