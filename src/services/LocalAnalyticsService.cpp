#include "services/LocalAnalyticsService.h"

#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "services/LocalServiceFiles.h"

LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path file, std::uintmax_t maxBytes, int keepFiles)
    : m_file(std::move(file)), m_maxBytes(maxBytes), m_keepFiles(keepFiles < 1 ? 1 : keepFiles) {}

std::filesystem::path LocalAnalyticsService::RotatedFile(int n) const {
  std::filesystem::path p = m_file;
  p += fmt::format(".{}", n);
  return p;
}

nlohmann::json LocalAnalyticsService::EventJson(std::string_view name, const AnalyticsParameters& parameters,
                                                std::string_view time) {
  nlohmann::json params = nlohmann::json::object();
  for (const auto& [key, value] : parameters)
    std::visit([&params, &key = key](const auto& v) { params[key] = v; }, value);
  return {{"event", std::string(name)}, {"time", std::string(time)}, {"params", std::move(params)}};
}

bool LocalAnalyticsService::Rotate() {
  std::error_code ec;
  std::filesystem::remove(RotatedFile(m_keepFiles), ec);
  for (int n = m_keepFiles - 1; n >= 1; --n) {
    if (!std::filesystem::exists(RotatedFile(n), ec)) continue;
    std::filesystem::rename(RotatedFile(n), RotatedFile(n + 1), ec);
    if (ec) {
      engine::Log::Errorf("{}: analytics not rotated: {}", RotatedFile(n).string(), ec.message());
      return false;
    }
  }
  std::filesystem::rename(m_file, RotatedFile(1), ec);
  if (ec) {
    engine::Log::Errorf("{}: analytics not rotated: {}", m_file.string(), ec.message());
    return false;
  }
  return true;
}

void LocalAnalyticsService::CustomEvent(std::string_view name, const AnalyticsParameters& parameters) {
  const std::string line = EventJson(name, parameters, LocalServiceFiles::NowUtc())
                               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                           "\n";
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::exists(m_file, ec) ? std::filesystem::file_size(m_file, ec) : 0;
  // Rotate before the line would pass the limit; a file with nothing in it is never rotated, so
  // a line longer than the limit still gets written. When rotating fails (logged) the file
  // grows on rather than the event being lost.
  if (!ec && size > 0 && size + line.size() > m_maxBytes) Rotate();
  std::FILE* f = std::fopen(m_file.c_str(), "ab");
  if (!f) {
    engine::Log::Errorf("{}: analytics event '{}' not written: cannot open the file", m_file.string(), name);
    return;
  }
  const bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
  if (std::fclose(f) != 0 || !ok)
    engine::Log::Errorf("{}: analytics event '{}' not written completely", m_file.string(), name);
}
