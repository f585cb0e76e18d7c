/*
 * Turns a section name into its two files and moves a model between memory and disk. Open goes
 * from text to JSON to a model, stopping at the first step that fails with a message in error.
 * Save goes the other way, writing the source first and then the document exported from the same
 * model.
 */
#include "editor/SectionFiles.h"

#include <fmt/format.h>

#include "BuildPaths.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileRead.h"
#include "level/SectionExporter.h"

namespace fs = std::filesystem;

namespace {
// Far above any section a person makes (the largest shipped source is a few kilobytes).
constexpr std::size_t kMaxSourceBytes = 4u << 20;
}  // namespace

// An asset directory of /a/assets gives /a/content/sections as the source folder.
SectionFiles SectionFiles::Default() {
  return {fs::path(TOBIKAGE_ASSET_DIR).parent_path() / "content" / "sections",
          fs::path(TOBIKAGE_GEN_ASSET_DIR) / "LevelData"};
}

// Explicit ASCII ranges keep the answer independent of the locale. Dots are refused as well, so
// the extension comes only from the path methods, which do not check the name themselves.
bool SectionFiles::ValidName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

fs::path SectionFiles::SourcePath(std::string_view name) const { return sourceDir / (std::string(name) + ".json"); }

fs::path SectionFiles::DocumentPath(std::string_view name) const {
  return levelDataDir / (std::string(name) + ".bson");
}

std::optional<SectionFiles::Opened> SectionFiles::Open(std::string_view name, std::string& error) const {
  if (!ValidName(name)) {
    error = fmt::format("'{}' is not a section name (letters, digits, '_' and '-' only)", name);
    return std::nullopt;
  }
  const fs::path file = SourcePath(name);
  std::string text, why;
  const engine::FileReadStatus status = engine::ReadRegularFile(file, kMaxSourceBytes, text, &why);
  // A missing source is no error: it starts a new section, with existed left false and its flags
  // marked as present.
  if (status == engine::FileReadStatus::Missing) {
    Opened o;
    o.model.hasFlags = true;
    return o;
  }
  if (status != engine::FileReadStatus::Ok) {
    error = fmt::format("{}: {}", file.string(), why);
    return std::nullopt;
  }
  // Parsing with exceptions off yields a discarded value for bad text, which is tested next.
  nlohmann::ordered_json source = nlohmann::ordered_json::parse(text, nullptr, false);
  if (source.is_discarded()) {
    error = fmt::format("{}: not valid JSON", file.string());
    return std::nullopt;
  }
  std::string fault;
  auto model = SectionModel::FromSource(source, fault);
  if (!model) {
    error = fmt::format("{}: {}", file.string(), fault);
    return std::nullopt;
  }
  return Opened{std::move(*model), true};
}

std::optional<std::vector<std::uint8_t>> SectionFiles::Export(const SectionModel& model, std::string_view name) {
  // The exporter reads what the build reads: the source's text.
  const nlohmann::json source = nlohmann::json::parse(model.ToText(), nullptr, false);
  if (source.is_discarded()) return std::nullopt;
  return SectionExporter::Export(source, name);
}

bool SectionFiles::Save(const SectionModel& model, std::string_view name, std::string& error) const {
  if (!ValidName(name)) {
    error = fmt::format("'{}' is not a section name", name);
    return false;
  }
  // The result of creating the folders is not examined; a folder that is still absent shows up as
  // a failed write below.
  std::error_code ec;
  fs::create_directories(sourceDir, ec);
  fs::create_directories(levelDataDir, ec);
  const std::string text = model.ToText();
  const fs::path source = SourcePath(name);
  std::string why;
  if (!engine::AtomicFile::Write(source, source.string() + ".tmp",
                                 {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, &why)) {
    error = fmt::format("{}: cannot be written: {}", source.string(), why);
    return false;
  }
  // Exporting comes after the source is on disk, so a section the exporter refuses still keeps the
  // user's work, and returning here leaves the previous document in place.
  auto bytes = Export(model, name);
  if (!bytes) {
    error = fmt::format("{}: saved, but the section cannot be exported (see the checker)", source.string());
    return false;
  }
  const fs::path doc = DocumentPath(name);
  if (!engine::AtomicFile::Write(doc, doc.string() + ".tmp", *bytes, &why)) {
    error = fmt::format("{}: cannot be written: {}", doc.string(), why);
    return false;
  }
  return true;
}
