#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/OpenGlProbe.h"
#include "support/TempDir.h"

namespace {

// The game's own executable answers with one line naming the OpenGL it got (the tests run it
// on SDL's offscreen driver, which has an OpenGL of its own on most machines).
TEST(OpenGlProbe, TheGameAnswersWithTheNameOfItsOpenGl) {
  const std::optional<std::string> name = openglprobe::Ask(TOBIKAGE_EXE, std::chrono::seconds(10));
  if (!name) GTEST_SKIP() << "no OpenGL on this machine's offscreen driver";
  EXPECT_FALSE(name->empty());
  EXPECT_EQ(name->find('\n'), std::string::npos);
}

// A probe that cannot start, fails, or hangs gives no answer, and the game goes on at once.
TEST(OpenGlProbe, NoAnswerFromAProbeThatFailsOrHangs) {
  testsupport::TempDir dir;
  auto script = [&](const std::string& name, const std::string& body) {
    const std::filesystem::path file = dir.path() / name;
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    chmod(file.c_str(), 0755);
    return file;
  };
  EXPECT_FALSE(openglprobe::Ask(dir.path() / "missing", std::chrono::seconds(2)));
  EXPECT_FALSE(openglprobe::Ask(script("fails", "echo llvmpipe; exit 3"), std::chrono::seconds(2)));
  EXPECT_FALSE(openglprobe::Ask(script("silent", "exit 0"), std::chrono::seconds(2)));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(openglprobe::Ask(script("hangs", "echo llvmpipe; exec sleep 30"), std::chrono::milliseconds(300)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "the hung probe was not ended";
  EXPECT_EQ(openglprobe::Ask(script("answers", "echo 'llvmpipe (LLVM 15.0.6, 256 bits)'"), std::chrono::seconds(2)),
            "llvmpipe (LLVM 15.0.6, 256 bits)");
}

}  // namespace
