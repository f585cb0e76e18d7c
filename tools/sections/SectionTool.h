// The two commands of tobikage-sections: export readable section sources to BSON documents,
// and check a folder of documents against the pool list.
#pragma once

#include <filesystem>

class SectionTool {
 public:
  /// Every SRC/**/NAME.json becomes OUT/NAME.bson. Returns the number of faulty sections.
  static int Export(const std::filesystem::path& src, const std::filesystem::path& out);
  /// Decodes and places every DIR/NAME.bson; every template it names must be in
  /// "Recycle/RecycleList". Prints width and item count per section. Returns the number of
  /// faulty sections.
  static int Check(const std::filesystem::path& dir);
};
