// Linked into every test binary: the process-wide state is reset before each test, so the tests
// pass in any order and repeated in one process (--gtest_shuffle, --gtest_repeat) as they do
// one process per test under ctest.
#include <gtest/gtest.h>

#include "app/ProcessState.h"

namespace {

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetProcessState(); }
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
  return true;
}();

}  // namespace
