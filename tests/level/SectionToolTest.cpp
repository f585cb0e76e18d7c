// The section tool as the build runs it: a faulty source or document fails with the section's
// name, the item and the key; good ones are reported with width and item count.
#include <bson/bson.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/NestedDocuments.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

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

// A section document with one ground item, and with `deepItem` a second item "1" that holds
// 10 000 nested empty documents.
std::string Document(int length, double x, bool deepItem = false) {
  bson_t root;
  bson_init(&root);
  bson_append_double(&root, "width", -1, 4);
  bson_append_int32(&root, "length", -1, length);
  bson_t item;
  bson_append_document_begin(&root, "0", -1, &item);
  bson_append_utf8(&item, "prefab", -1, "Ground", -1);
  bson_append_int32(&item, "id", -1, 1);
  bson_append_int32(&item, "parent", -1, -1);
  bson_append_double(&item, "x", -1, x);
  bson_append_double(&item, "y", -1, 0);
  bson_append_document_end(&root, &item);
  if (deepItem) {
    const std::vector<std::uint8_t> deep = testsupport::NestedEmptyDocuments(10000);
    bson_t inner;
    if (bson_init_static(&inner, deep.data(), deep.size())) bson_append_document(&root, "1", -1, &inner);
  }
  std::string bytes(reinterpret_cast<const char*>(bson_get_data(&root)), root.len);
  bson_destroy(&root);
  return bytes;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// What once crashed the check, or kept it busy for hours: each fails by name, at once.
TEST(SectionTool, HostileDocumentsFailByNameWithoutCrashingOrLooping) {
  testsupport::TempDir dir;
  dir.Write("out/Long.bson", Document(2147483647, 0));
  dir.Write("out/Huge.bson", Document(1, 1e300));
  dir.Write("out/Deep.bson", Document(2, 0, true));
  dir.Write("out/Good.bson", Document(1, 0));
  // Files that are no documents at all: each is named, none blocks the check.
  dir.Write("out/Empty.bson", "");
  const fs::path huge = dir.Write("out/Huge2.bson", Document(1, 0));
  fs::resize_file(huge, 20u << 20);
  ASSERT_EQ(::mkfifo((dir.path() / "out/Pipe.bson").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.path() / "out/Zero.bson");
  ToolRun checked = Tool("check " + (dir.path() / "out").string());
  EXPECT_NE(checked.status, 0) << checked.output;
  EXPECT_NE(checked.output.find("LevelData/Deep: key '1'"), std::string::npos) << checked.output;
  EXPECT_NE(checked.output.find("nested more than"), std::string::npos) << checked.output;
  EXPECT_NE(checked.output.find("LevelData/Huge: key '0.x'"), std::string::npos) << checked.output;
  EXPECT_NE(checked.output.find("float range"), std::string::npos) << checked.output;
  // The missing item 1 is reported, and nothing is looked for after it.
  EXPECT_NE(checked.output.find("LevelData/Long: key '1'"), std::string::npos) << checked.output;
  EXPECT_LE(Count(checked.output, "LevelData/Long"), 2u) << checked.output;
  EXPECT_NE(checked.output.find("Good: width 4, 1 items"), std::string::npos) << checked.output;
  EXPECT_NE(checked.output.find("LevelData/Empty: key '': not a BSON document"), std::string::npos) << checked.output;
  EXPECT_NE(checked.output.find("Huge2.bson: cannot be read: is larger than"), std::string::npos) << checked.output;
  EXPECT_NE(checked.output.find("Pipe.bson: cannot be read: is a pipe"), std::string::npos) << checked.output;
  EXPECT_NE(checked.output.find("Zero.bson: cannot be read: is a device"), std::string::npos) << checked.output;
  EXPECT_NE(checked.output.find("7 faulty"), std::string::npos) << checked.output;
}

}  // namespace
