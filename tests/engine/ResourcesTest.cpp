#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace {

// Every kind of bad JSON is a reported data error, never an exception that ends the game.
TEST(Resources, MalformedJsonOfEveryKindIsReportedNotThrown) {
  engine::Log::SetCapture(true);
  engine::Log::SetQuiet(true);
  for (const std::string text : {"{\"a\": ", "[1, 2", "1e999", "{\"n\": -1e400}", "\"\\ud800\""}) {
    engine::Log::ClearCaptured();
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_FALSE(engine::Resources::ParseJson(bytes, "bad.json").has_value()) << text;
    ASSERT_FALSE(engine::Log::Captured().empty()) << text;
    EXPECT_NE(engine::Log::Captured().back().find("bad.json"), std::string::npos) << text;
  }
  engine::Log::SetCapture(false);
  engine::Log::SetQuiet(false);
}

}  // namespace
