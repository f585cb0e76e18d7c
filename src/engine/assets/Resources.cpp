#include "engine/assets/Resources.h"

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <set>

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
// Never destroyed: freeing every parsed document (a megabyte of data in some 200 thousand
// pieces) as the process ends took a tenth of a one-frame run. ClearCache() still frees them.
std::map<std::string, JsonEntry, std::less<>>& JsonCache() {
  static auto* cache = new std::map<std::string, JsonEntry, std::less<>>;
  return *cache;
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

// The regular files of one folder under an asset root, listed once: a resource is looked for
// under eight extensions in two roots, and each miss asked the disk (over a thousand times at a
// start). A miss in a listing looks at the folder's time again, so a file added since (the
// section editor writes and then reads) is found; a folder changed within two seconds of its
// listing is not trusted at all, since a file written in the same instant may not be in it.
struct Listing {
  std::filesystem::file_time_type changed;
  std::set<std::string, std::less<>> files;
  bool trusted = false;
  bool Has(std::string_view name, std::string_view ext) const {
    std::string file;
    file.reserve(name.size() + ext.size());
    file.append(name).append(ext);
    return files.contains(file);
  }
};

std::map<std::filesystem::path, Listing>& Listings() {
  static std::map<std::filesystem::path, Listing> listings;
  return listings;
}

// nullptr when the folder does not exist (not remembered: it may be made later). `recheck`
// lists the folder again when it changed since it was listed.
const Listing* ListingOf(const std::filesystem::path& folder, bool recheck) {
  auto& listings = Listings();
  auto it = listings.find(folder);
  std::error_code ec;
  if (it != listings.end() && !recheck) return &it->second;
  const auto changed = std::filesystem::last_write_time(folder, ec);
  if (it != listings.end()) {
    if (!ec && changed == it->second.changed) return &it->second;
    listings.erase(it);
  }
  if (ec || !std::filesystem::is_directory(folder, ec)) return nullptr;
  Listing listing;
  listing.changed = changed;
  listing.trusted = std::filesystem::file_time_type::clock::now() - changed > std::chrono::seconds(2);
  if (listing.trusted) {
    for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec))
      if (entry->is_regular_file(ec)) listing.files.insert(entry->path().filename().string());
    if (ec) listing.trusted = false;
  }
  return &listings.emplace(folder, std::move(listing)).first->second;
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
  const size_t slash = path.find_last_of('/');
  const std::string_view folder = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // A plain name in a plain folder is looked up in the folder's listing; anything else by
  // asking the disk for each extension.
  const bool plain = !name.empty() && !folder.starts_with('/') && path.find("//") == std::string_view::npos &&
                     !path.starts_with("./") && path.find("/./") == std::string_view::npos;
  std::error_code ec;
  auto look = [&](const std::filesystem::path& root, const Listing* listing) -> std::filesystem::path {
    for (const char* ext : kExtensions) {
      std::filesystem::path f = root / (std::string(path) + ext);
      if (listing && listing->trusted ? listing->Has(name, ext) : std::filesystem::is_regular_file(f, ec)) return f;
    }
    return {};
  };
  for (const auto& root : RootList()) {
    std::filesystem::path f;
    if (!plain) {
      f = look(root, nullptr);
    } else {
      const std::filesystem::path dir = folder.empty() ? root : root / folder;
      const Listing* listing = ListingOf(dir, false);
      if (listing) f = look(root, listing);
      if (f.empty() && listing && listing->trusted) {
        // Not in the listing: it may have been added since.
        if (const Listing* now = ListingOf(dir, true)) f = look(root, now);
      }
    }
    if (!f.empty()) {
      resolved.emplace(std::string(path), f);
      return f;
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
  Listings().clear();
}

}  // namespace engine
