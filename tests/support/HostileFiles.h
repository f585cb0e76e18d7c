// What stands in the place of a player's data file in the hostile-input tests: a folder, a FIFO,
// a device, a file over its size limit, a failing read, and text no reader accepts.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

using MakeFile = std::function<void(const std::filesystem::path&)>;

/// A read that fails as a bad disk does (EIO), for FileCalls::read.
inline ssize_t FailingRead(int, void*, std::size_t) {
  errno = EIO;
  return -1;
}

inline MakeFile TextFile(std::string text) {
  return [text](const std::filesystem::path& p) { std::ofstream(p, std::ios::binary) << text; };
}

/// How one hostile file is made, what the log line that names the file must also say, and
/// whether it is read through FailingRead.
struct HostileFile {
  const char* name;
  MakeFile make;
  const char* logged;
  bool readFails = false;
};

/// The stand-ins every JSON data file of the player's meets, for one whose reader refuses more
/// than `maxBytes`: a directory, a FIFO (must not block), /dev/zero (must not be read), a file a
/// byte over the limit, a read error over `readable`, an empty file, NUL bytes, `truncated`, and
/// `readable` followed by junk. None of them can be read.
inline std::vector<HostileFile> HostileJsonFiles(std::uintmax_t maxBytes, const std::string& readable,
                                                 const std::string& truncated) {
  return {
      {"directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "is a directory"},
      {"FIFO (must not block)", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "is a pipe"},
      {"/dev/zero (must not be read)",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }, "is a device"},
      {"huge",
       [maxBytes](const std::filesystem::path& p) {
         std::ofstream(p, std::ios::binary) << "{";
         std::filesystem::resize_file(p, maxBytes + 1);
       },
       "is larger than"},
      {"read error", TextFile(readable), "Input/output error", true},
      {"empty", TextFile(""), "not a JSON object"},
      {"NUL-filled", TextFile(std::string(64, '\0')), "not a JSON object"},
      {"truncated", TextFile(truncated), "not a JSON object"},
      {"trailing junk", TextFile(readable + " junk"), "not a JSON object"},
  };
}

}  // namespace testsupport
