// The fuzz targets' scratch folder, one per process: in memory when the system has a RAM disk,
// since the fuzzer writes a file for every input, and removed when the process ends. Logging is
// quiet while a target runs.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

class FuzzScratch {
 public:
  /// `name` tells the targets' folders apart ("games", "prefs", "save").
  explicit FuzzScratch(const std::string& name)
      : m_dir(Root() / ("tobikage-" + name + "-fuzz-" + std::to_string(getpid()))) {
    engine::Log::SetQuiet(true);
    std::error_code ec;
    std::filesystem::create_directories(m_dir, ec);
  }
  ~FuzzScratch() {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  FuzzScratch(const FuzzScratch&) = delete;
  FuzzScratch& operator=(const FuzzScratch&) = delete;

  const std::filesystem::path& dir() const { return m_dir; }

  /// The input as the only file of the emptied folder, named `file`; returns its path.
  std::filesystem::path WriteAlone(const std::string& file, const std::uint8_t* data, std::size_t size) const {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
    std::filesystem::create_directories(m_dir, ec);
    return Write(file, data, size);
  }
  /// The input written over `file` in the folder; returns its path.
  std::filesystem::path Write(const std::string& file, const std::uint8_t* data, std::size_t size) const {
    const std::filesystem::path path = m_dir / file;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
  }

 private:
  static std::filesystem::path Root() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
  }
  std::filesystem::path m_dir;
};
