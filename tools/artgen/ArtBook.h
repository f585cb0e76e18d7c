// Every atlas of the game and the painters that fill it, in one place: which sprites go into
// which atlas is decided here.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "Atlas.h"
#include "Content.h"

namespace artgen {

class ArtBook {
 public:
  explicit ArtBook(const Content& content) : m_content(content) {}

  /// Runs every painter. False only when nothing could be painted.
  bool PaintAll();
  /// Writes every atlas into dir.
  bool WriteAll(const std::filesystem::path& dir);
  /// Writes each packed atlas enlarged (NAME_sheet.png) into dir, for looking at the art.
  bool WriteContactSheet(const std::filesystem::path& dir);

 private:
  Atlas& Make(const std::string& name);
  const Content& m_content;
  std::vector<std::unique_ptr<Atlas>> m_atlases;
};

}  // namespace artgen
