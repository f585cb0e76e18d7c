// The set-up the tests of the player's files share: a temporary folder of the test's own, and
// the log captured and kept off the terminal, so a test can look for the message a bad file
// must give.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace testsupport {

class FileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
  }
  void TearDown() override {
    engine::Log::SetCapture(false);
    engine::Log::SetQuiet(false);
  }
  TempDir dir;
};

}  // namespace testsupport
