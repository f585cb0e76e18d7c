// Where the editor reads and writes a section: the readable source (content/sections/NAME.json)
// and the document the game loads (LevelData/NAME.bson), made by the section exporter's own
// code, so a saved section plays at once without a rebuild.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/SectionModel.h"

struct SectionFiles {
  std::filesystem::path sourceDir;
  std::filesystem::path levelDataDir;

  /// The checkout's content/sections and the build's generated LevelData.
  static SectionFiles Default();

  /// A section name is a plain file name: letters, digits, '_' and '-', at most 64 of them.
  /// Anything else (a path, "..", an empty name) is refused, so no name reaches outside the
  /// two folders.
  static bool ValidName(std::string_view name);

  std::filesystem::path SourcePath(std::string_view name) const;
  std::filesystem::path DocumentPath(std::string_view name) const;

  struct Opened {
    SectionModel model;
    /// false: there was no source; the model is a new, empty section.
    bool existed = false;
  };
  /// Reads NAME's source; a new section (width 16, no items) when there is none. nullopt with
  /// `error` (naming the file and the key) when the name is refused or the source is faulty;
  /// the file is never touched then.
  std::optional<Opened> Open(std::string_view name, std::string& error) const;

  /// The document's bytes as the build's export would make them from this model; nullopt when
  /// the exporter refuses the section (its message goes to the log).
  static std::optional<std::vector<std::uint8_t>> Export(const SectionModel& model, std::string_view name);

  /// Writes the source and the document, each atomically (the old file or the new one, never a
  /// torn one). False with `error` when either cannot be written or the exporter refuses the
  /// section: the source is still written then (nothing is lost), the document is left as it was.
  bool Save(const SectionModel& model, std::string_view name, std::string& error) const;
};
