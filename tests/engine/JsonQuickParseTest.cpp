// The quick JSON reader builds exactly the document nlohmann's parser builds, kind of number
// included, and declines everything else so that the long way reports it as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/JsonQuickParse.h"

namespace {

constexpr std::size_t kDepth = 256;

std::optional<nlohmann::json> Reference(const std::string& text) {
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

std::optional<nlohmann::json> ThroughResources(const std::string& text) {
  return engine::Resources::ParseJson(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), "t.json");
}

TEST(JsonQuickParse, IdenticalTellsKindsOfNumberAndSignedZerosApart) {
  using nlohmann::json;
  EXPECT_TRUE(
      engine::IdenticalJson(json::parse(R"({"a":[1,-1,1.5,"x",null]})"), json::parse(R"({"a":[1,-1,1.5,"x",null]})")));
  EXPECT_FALSE(engine::IdenticalJson(json(1u), json(1)));
  EXPECT_FALSE(engine::IdenticalJson(json(1u), json(1.0)));
  EXPECT_FALSE(engine::IdenticalJson(json(0.0), json(-0.0)));
  EXPECT_FALSE(engine::IdenticalJson(json::parse(R"({"a":1})"), json::parse(R"({"b":1})")));
  EXPECT_FALSE(engine::IdenticalJson(json::parse("[1,2]"), json::parse("[1,2,3]")));
}

// Each of these is read quickly, into exactly what nlohmann makes of it.
TEST(JsonQuickParse, ValidTextBecomesNlohmannsDocument) {
  const std::string deep = std::string(kDepth, '[') + std::string(kDepth, ']');
  const std::vector<std::string> cases = {
      R"({"b": 1, "a": [true, false, null], "c": {"d": "e", "f": {}}, "g": []})",
      // every kind of number: unsigned, signed, too large for either (a double), fractions
      "[0, -0, 7, -7, 18446744073709551615, 18446744073709551616, -9223372036854775808, "
      "-9223372036854775809, 1.5, -0.0, 0.0, 1e2, 1E-2, 2.5e+3, 0.1, 123456789012345678901234567890, 4.9e-324]",
      R"({"a": 1, "b": 2, "a": {"x": [3]}})",  // the last of a repeated key stands
      R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u20AC", "\ud83d\ude00", "a\u0000b"])",
      "[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xE6\x97\xA5\xE6\x9C\xAC\", "
      "\"\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF\"]",
      "\xEF\xBB\xBF \t\r\n{ \"k\" : [ 1 , 2 ] } \n",
      "42",
      "-3.25",
      "\"alone\"",
      "null",
      deep,
  };
  for (const std::string& text : cases) {
    const auto quick = engine::QuickParseJson(text, kDepth);
    const auto reference = Reference(text);
    ASSERT_TRUE(reference.has_value()) << text;
    ASSERT_TRUE(quick.has_value()) << text;
    EXPECT_TRUE(engine::IdenticalJson(*quick, *reference))
        << text << "\nquick: " << quick->dump() << "\nnlohmann: " << reference->dump();
  }
}

// Declined texts go the long way: bad ones are still reported by nlohmann's messages, and the
// few that nlohmann reads (a number that underflows) still read as before.
TEST(JsonQuickParse, EverythingElseIsDeclinedAndReadTheLongWay) {
  const std::string tooDeep = std::string(kDepth + 1, '[') + std::string(kDepth + 1, ']');
  const std::vector<std::string> cases = {
      "",
      "   ",
      R"({"a": })",
      "[1, ]",
      "[1 2]",
      R"({"a" 1})",
      R"({a: 1})",
      "01",
      "1.",
      ".5",
      "-",
      "+1",
      "1e",
      "1e999",
      "-1e400",
      "1e-400",
      "tru",
      "nul",
      "// note\n{}",
      R"({"a": 1} x)",
      R"({"a": 1}})",
      "\"\\ud800\"",
      "\"\\udc00\"",
      "\"\\ud800\\u0041\"",
      "\"\\x\"",
      "\"\\u12g4\"",
      "\"tab\there\"",
      "\"open",
      "\"\xC0\x80\"",          // overlong
      "\"\xED\xA0\x80\"",      // a surrogate in UTF-8
      "\"\xF4\x90\x80\x80\"",  // past U+10FFFF
      "\"\x80\"",
      "\"\xE2\x82\"",
      "\xEF\xBB{}",
      tooDeep,
  };
  engine::Log::SetCapture(true);
  engine::Log::SetQuiet(true);
  for (const std::string& text : cases) {
    EXPECT_FALSE(engine::QuickParseJson(text, kDepth).has_value()) << text;
    const auto reference = tooDeep == text ? std::nullopt : Reference(text);
    const auto read = ThroughResources(text);
    ASSERT_EQ(read.has_value(), reference.has_value()) << text;
    if (read) {
      EXPECT_TRUE(engine::IdenticalJson(*read, *reference)) << text;
    }
  }
  engine::Log::SetCapture(false);
  engine::Log::SetQuiet(false);
}

// The game's own data: every JSON file it ships is read quickly and to the same document.
TEST(JsonQuickParse, EveryShippedDataFileIsReadQuicklyToTheSameDocument) {
  int files = 0;
  for (const char* root : {TOBIKAGE_ASSET_DIR, TOBIKAGE_GEN_ASSET_DIR}) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      if (!e.is_regular_file() || e.path().extension() != ".json") continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      const auto reference = Reference(text.str());
      ASSERT_TRUE(reference.has_value()) << e.path();
      const auto quick = engine::QuickParseJson(text.str(), kDepth);
      ASSERT_TRUE(quick.has_value()) << e.path();
      EXPECT_TRUE(engine::IdenticalJson(*quick, *reference)) << e.path();
      ++files;
    }
  }
  EXPECT_GT(files, 200);
}

}  // namespace
