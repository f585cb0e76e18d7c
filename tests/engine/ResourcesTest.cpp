#include <gtest/gtest.h>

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

}  // namespace
