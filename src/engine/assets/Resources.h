// Resources by path under the asset roots ("LevelData/Start", "Recycle/RecycleList"): raw bytes
// and JSON data assets, loaded once and cached.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
 public:
  /// Folders searched in order; later roots are searched only when a path is not in earlier
  /// ones. The defaults are the source assets and the build's generated assets.
  static void SetRoots(std::vector<std::filesystem::path> roots);
  static const std::vector<std::filesystem::path>& Roots();

  /// The file behind a resource path: the path itself, or with one of the usual extensions
  /// (.bytes .bson .json .png .wav .ogg .ttf). Empty when not found.
  static std::filesystem::path Resolve(std::string_view path);

  /// Binary resource; nullopt (and a logged error naming the path) when missing. Not cached.
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
  /// Quiet variant for optional resources.
  static std::optional<std::vector<std::uint8_t>> TryLoadBytes(std::string_view path);

  /// JSON data asset, parsed once and cached for the process. nullptr when missing or
  /// malformed; the error names the file and the place of the fault.
  static const nlohmann::json* LoadJson(std::string_view path);
  static const nlohmann::json* TryLoadJson(std::string_view path);
  /// Parses JSON text; on error logs it against `file` and returns nullopt. For fuzzing too.
  static std::optional<nlohmann::json> ParseJson(std::span<const std::uint8_t> bytes, std::string_view file);

  /// Drops the caches (tests that write assets).
  static void ClearCache();
};

}  // namespace engine
