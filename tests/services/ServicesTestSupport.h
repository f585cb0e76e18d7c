// Helpers for the services tests: silent WAV clips of a chosen length, log checks, and a games
// service that records every call whether or not it is signed in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "services/GamesService.h"
#include "support/Wav.h"

namespace servicestest {

/// 16-bit mono PCM silence lasting `seconds`, as WAV file text.
inline std::string Wav(float seconds, std::uint32_t rate = 8000) {
  const std::vector<std::uint8_t> b = testsupport::SilentWav(seconds, rate);
  return std::string(b.begin(), b.end());
}

/// Some captured log line contains every one of the parts.
inline bool Logged(std::initializer_list<std::string_view> parts) {
  for (const auto& line : engine::Log::Captured()) {
    bool all = true;
    for (std::string_view p : parts) all = all && line.find(p) != std::string::npos;
    if (all) return true;
  }
  return false;
}

/// Records every call, signed in or not, so tests see what the callers let through.
class RecordingGamesService : public GamesService {
 public:
  bool signedIn = false;
  bool authenticateAnswer = true;
  std::vector<std::string> calls;

  bool IsSignedIn() const override { return signedIn; }
  void SubmitEvent(std::string_view id, std::uint32_t count) override {
    calls.push_back("event " + std::string(id) + " " + std::to_string(count));
  }
  void UnlockAchievement(std::string_view id) override { calls.push_back("unlock " + std::string(id)); }
  void ReportScore(std::string_view id, int score) override {
    calls.push_back("score " + std::string(id) + " " + std::to_string(score));
  }
  void Authenticate(Answer done) override {
    calls.push_back("authenticate");
    signedIn = authenticateAnswer;
    if (done) done(authenticateAnswer);
  }
  void SignOut() override {
    calls.push_back("signout");
    signedIn = false;
  }
  void ReportProgress(std::string_view id, double percent, Answer done) override {
    calls.push_back("progress " + std::string(id) + " " + std::to_string(static_cast<int>(percent)));
    if (done) done(true);
  }
  void ShowLeaderboard(std::string_view id) override { calls.push_back("leaderboard " + std::string(id)); }
  void ShowAchievements() override { calls.push_back("achievements"); }
};

}  // namespace servicestest
