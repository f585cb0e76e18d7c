// The section tool as the build runs it: a faulty source or document fails with the section's
// name, the item and the key; good ones are reported with width and item count.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

struct ToolRun {
  int status;
  std::string output;
};

ToolRun Tool(const std::string& args) {
  const std::string cmd = std::string(TOBIKAGE_BINARY_DIR) + "/tools/sections/tobikage-sections " + args + " 2>&1";
  ToolRun r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  r.status = pclose(p);
  return r;
}

TEST(SectionTool, BrokenSectionsFailNamingTheSectionAndTheItem) {
  testsupport::TempDir dir;
  dir.Write("src/Good.json", R"({"width": 8, "items": [{"prefab": "Ground", "x": 0}, {"prefab": "SpawnGround"}]})");
  dir.Write("src/Bad.json", R"({"width": 8, "items": [{"prefab": "Ground"}, {"prefab": "NoSuchThing"}]})");
  ToolRun exported = Tool("export " + (dir.path() / "src").string() + " " + (dir.path() / "out").string());
  EXPECT_NE(exported.status, 0);
  EXPECT_NE(exported.output.find("sections/Bad"), std::string::npos) << exported.output;
  EXPECT_NE(exported.output.find("items[1].prefab"), std::string::npos) << exported.output;

  // A template that exists but has no pool, and a document that is not BSON.
  dir.Write("src2/Unpooled.json", R"({"width": 4, "items": [{"prefab": "Ground"}, {"prefab": "Collector"}]})");
  dir.Write("src2/Good.json", R"({"width": 8, "items": [{"prefab": "Ground", "x": 0}, {"prefab": "SpawnGround"}]})");
  dir.Write("out/Removed.bson", "left by a section that is gone");
  EXPECT_EQ(Tool("export " + (dir.path() / "src2").string() + " " + (dir.path() / "out").string()).status, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out/Removed.bson")) << "a document without a source stays";
  dir.Write("out/Junk.bson", "not a section");
  ToolRun checked = Tool("check " + (dir.path() / "out").string());
  EXPECT_NE(checked.status, 0);
  EXPECT_NE(checked.output.find("Good: width 8, 2 items"), std::string::npos) << checked.output;
  EXPECT_NE(checked.output.find("LevelData/Junk"), std::string::npos) << checked.output;
  EXPECT_NE(checked.output.find("LevelData/Unpooled: key '1.prefab'"), std::string::npos) << checked.output;
  EXPECT_NE(checked.output.find("2 faulty"), std::string::npos) << checked.output;
}

}  // namespace
