/*
 * Owns the local games service and forwards the game's calls to whichever service is current.
 * Initialize installs the local one when needed, and Shutdown takes it out again. GamesService is
 * handed only a raw pointer, so the local service has to be uninstalled before it is destroyed.
 * Reports and screens are passed on only while signed in, whereas sign-in and sign-out always go
 * through.
 */
#include "services/SocialManager.h"

#include <memory>
#include <utility>

#include "engine/platform/Preferences.h"
#include "services/GamesService.h"
#include "services/LocalGamesService.h"
#include "services/LocalServiceFiles.h"

namespace {
std::unique_ptr<LocalGamesService>& Local() {
  static std::unique_ptr<LocalGamesService> service;
  return service;
}
bool LocalIsCurrent() { return Local() && &GamesService::Current() == Local().get(); }
}  // namespace

void SocialManager::Initialize() {
  const std::filesystem::path file = LocalServiceFiles::Folder() / LocalGamesService::kFileName;
  // Calling this again with the same data folder keeps the existing service and what it holds in
  // memory; a changed folder replaces it.
  if (GamesService::IsNull() || (LocalIsCurrent() && Local()->file() != file)) {
    if (LocalIsCurrent()) GamesService::SetCurrent(nullptr);
    // The assignment destroys any previous local service, whose destructor writes its pending
    // changes to its own file.
    Local() = std::make_unique<LocalGamesService>(file);
    GamesService::SetCurrent(Local().get());
  }
  GamesService::Current().SetDebugLogging(false);
}

void SocialManager::SignIn() {
  // The callback captures nothing, so it stays valid whenever the answer comes.
  GamesService::Current().Authenticate(
      [](bool success) { engine::Preferences::SetInt(SOCIAL_SIGNED_IN_KEY, success ? 1 : 0); });
}

bool SocialManager::IsSignedIn() { return GamesService::Current().IsSignedIn(); }

void SocialManager::ReportHighScore(const std::string& leaderboard, int score) {
  if (IsSignedIn()) GamesService::Current().ReportScore(leaderboard, score);
}

void SocialManager::ShowLeaderboard(const std::string& leaderboard) {
  if (IsSignedIn()) GamesService::Current().ShowLeaderboard(leaderboard);
}

void SocialManager::ShowAchievements() {
  if (IsSignedIn()) GamesService::Current().ShowAchievements();
}

void SocialManager::ReportAchievementProgress(const std::string& achievement, double percent,
                                              std::function<void(bool)> done) {
  if (IsSignedIn()) GamesService::Current().ReportProgress(achievement, percent, std::move(done));
}

void SocialManager::SignOut() {
  GamesService::Current().SignOut();
  // A player who signed out stays out: the next start does not sign in again, and the
  // sign-in button shows.
  engine::Preferences::SetInt(SOCIAL_SIGNED_IN_KEY, 0);
}

// Gives nullptr also when a local service exists but another one is current.
LocalGamesService* SocialManager::LocalService() { return LocalIsCurrent() ? Local().get() : nullptr; }

void SocialManager::Shutdown() {
  if (LocalIsCurrent()) GamesService::SetCurrent(nullptr);
  // Runs even when another service is current, which then stays installed.
  Local().reset();
}
