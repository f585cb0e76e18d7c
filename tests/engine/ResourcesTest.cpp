#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace {

// Every kind of bad JSON is a reported data error, never an exception that ends the game.
TEST(Resources, MalformedJsonOfEveryKindIsReportedNotThrown) {
  engine::Log::SetCapture(true);
  engine::Log::SetQuiet(true);
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const std::string& text : {std::string("{\"a\": "), std::string("[1, 2"), std::string("1e999"),
                                  std::string("{\"n\": -1e400}"), std::string("\"\\ud800\""), deep}) {
    engine::Log::ClearCaptured();
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_FALSE(engine::Resources::ParseJson(bytes, "bad.json").has_value()) << text;
    ASSERT_FALSE(engine::Log::Captured().empty()) << text;
    EXPECT_NE(engine::Log::Captured().back().find("bad.json"), std::string::npos) << text;
  }
  engine::Log::SetCapture(false);
  engine::Log::SetQuiet(false);
}

TEST(Resources, ADocumentAsDeepAsTheBoundStillParses) {
  const std::string text = std::string(256, '[') + std::string(256, ']');
  std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  EXPECT_TRUE(engine::Resources::ParseJson(bytes, "deep.json").has_value());
}

// A resource is found by its folder's listing as it was by asking the disk: the first root
// that has it, the extensions in their order, a folder not a file, and a file added after its
// folder was listed (the section editor writes a section and then plays it).
TEST(Resources, ResolveFindsWhatTheDiskHolds) {
  namespace fs = std::filesystem;
  const fs::path base = fs::temp_directory_path() / ("tobikage-resolve-" + std::to_string(::getpid()));
  const fs::path first = base / "first", second = base / "second";
  auto put = [](const fs::path& f) {
    fs::create_directories(f.parent_path());
    std::ofstream(f) << "{}";
  };
  put(first / "Data" / "both.png");
  put(first / "Data" / "both.json");
  put(first / "Data" / "raw");
  put(first / "top.json");
  put(second / "Data" / "both.json");
  put(second / "Data" / "second.bson");
  fs::create_directories(first / "Data" / "folder.json");
  // Folders written long ago, so that their listings are trusted with misses.
  for (const fs::path& dir : {first, first / "Data", second / "Data"})
    fs::last_write_time(dir, fs::file_time_type::clock::now() - std::chrono::hours(1));
  const auto saved = engine::Resources::Roots();
  engine::Resources::SetRoots({first, second});
  EXPECT_EQ(engine::Resources::Resolve("Data/both"), first / "Data/both.json");
  EXPECT_EQ(engine::Resources::Resolve("Data/second"), second / "Data/second.bson");
  EXPECT_EQ(engine::Resources::Resolve("Data/raw"), first / "Data/raw");
  EXPECT_EQ(engine::Resources::Resolve("top"), first / "top.json");
  EXPECT_EQ(engine::Resources::Resolve("Data/folder"), fs::path());
  EXPECT_EQ(engine::Resources::Resolve("Data/later"), fs::path());
  EXPECT_EQ(engine::Resources::Resolve("Nowhere/later"), fs::path());
  put(second / "Data" / "later.bson");
  put(first / "Nowhere" / "later.json");
  EXPECT_EQ(engine::Resources::Resolve("Data/later"), second / "Data/later.bson");
  EXPECT_EQ(engine::Resources::Resolve("Nowhere/later"), first / "Nowhere/later.json");
  EXPECT_EQ(engine::Resources::Resolve("Data//both"), first / "Data//both.json");
  engine::Resources::SetRoots(saved);
  fs::remove_all(base);
}

}  // namespace
