#include "engine/assets/Resources.h"

#include <fstream>
#include <map>
#include <memory>

#include "BuildPaths.h"
#include "engine/core/Log.h"
#include "engine/platform/JsonDepth.h"
#include "engine/platform/JsonQuickParse.h"

namespace engine {
namespace {
std::vector<std::filesystem::path>& RootList() {
  static std::vector<std::filesystem::path> roots = {TOBIKAGE_ASSET_DIR, TOBIKAGE_GEN_ASSET_DIR};
  return roots;
}
struct JsonEntry {
  std::unique_ptr<nlohmann::json> value;  // null when the file was missing or bad
};
std::map<std::string, JsonEntry, std::less<>>& JsonCache() {
  static std::map<std::string, JsonEntry, std::less<>> cache;
  return cache;
}
constexpr const char* kExtensions[] = {"", ".bytes", ".bson", ".json", ".png", ".wav", ".ogg", ".ttf"};

bool SafeRelative(std::string_view path) {
  // Resource paths are relative names inside the asset roots, never absolute or climbing out.
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  std::filesystem::path p{std::string(path)};
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

// Where each resource path was found; cleared with the JSON cache. Only finds are kept, so a
// file that appears later is still found.
std::map<std::string, std::filesystem::path, std::less<>>& ResolvedCache() {
  static std::map<std::string, std::filesystem::path, std::less<>> cache;
  return cache;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file) {
  // One read of the whole file (music and atlas pages run to megabytes).
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}
}  // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
  RootList() = std::move(roots);
  ClearCache();
}

const std::vector<std::filesystem::path>& Resources::Roots() { return RootList(); }

std::filesystem::path Resources::Resolve(std::string_view path) {
  auto& resolved = ResolvedCache();
  if (auto it = resolved.find(path); it != resolved.end()) return it->second;
  if (!SafeRelative(path)) return {};
  std::error_code ec;
  for (const auto& root : RootList()) {
    for (const char* ext : kExtensions) {
      std::filesystem::path f = root / (std::string(path) + ext);
      if (std::filesystem::is_regular_file(f, ec)) {
        resolved.emplace(std::string(path), f);
        return f;
      }
    }
  }
  return {};
}

std::optional<std::vector<std::uint8_t>> Resources::TryLoadBytes(std::string_view path) {
  auto file = Resolve(path);
  if (file.empty()) return std::nullopt;
  return ReadFile(file);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
  auto file = Resolve(path);
  if (file.empty()) {
    Log::Errorf("resource '{}' not found under the asset folders", path);
    return std::nullopt;
  }
  auto bytes = ReadFile(file);
  if (!bytes) Log::Errorf("{}: cannot be read", file.string());
  return bytes;
}

std::optional<nlohmann::json> Resources::ParseJson(std::span<const std::uint8_t> bytes, std::string_view file) {
  // Copying, comparing or printing a parsed document recurses once per level: refuse one that
  // nests far deeper than any asset does before it exists.
  constexpr std::size_t kMaxAssetDepth = 256;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Every start reads a megabyte of data: plainly valid text takes the quick reader, anything
  // else the long way below, whose messages say what is wrong.
  if (auto doc = QuickParseJson(text, kMaxAssetDepth)) return doc;
  if (JsonNestingDepth(text, kMaxAssetDepth) > kMaxAssetDepth) {
    Log::Errorf("{}: nests deeper than {} levels; refused", file, kMaxAssetDepth);
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(bytes.begin(), bytes.end());
  } catch (const nlohmann::json::parse_error& e) {
    Log::Errorf("{}: malformed JSON at byte {}: {}", file, e.byte, e.what());
  } catch (const nlohmann::json::exception& e) {
    // Numbers out of range ("1e999") and the like: the parser throws these as other kinds.
    Log::Errorf("{}: malformed JSON: {}", file, e.what());
  }
  return std::nullopt;
}

const nlohmann::json* Resources::TryLoadJson(std::string_view path) {
  auto& cache = JsonCache();
  if (auto it = cache.find(path); it != cache.end()) return it->second.value.get();
  JsonEntry entry;
  auto file = Resolve(path);
  if (!file.empty()) {
    if (auto bytes = ReadFile(file)) {
      if (auto j = ParseJson(*bytes, file.string())) entry.value = std::make_unique<nlohmann::json>(std::move(*j));
    } else {
      Log::Errorf("{}: cannot be read", file.string());
    }
  }
  auto [it, _] = cache.emplace(std::string(path), std::move(entry));
  return it->second.value.get();
}

const nlohmann::json* Resources::LoadJson(std::string_view path) {
  bool known = JsonCache().count(path) > 0;
  const nlohmann::json* j = TryLoadJson(path);
  if (!j && !known && Resolve(path).empty()) Log::Errorf("data asset '{}' not found under the asset folders", path);
  return j;
}

void Resources::ClearCache() {
  JsonCache().clear();
  ResolvedCache().clear();
}

}  // namespace engine
