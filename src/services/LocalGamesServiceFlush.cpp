/*
 * Drives the local games service from scene callbacks: writes are deferred while the component is
 * enabled, due changes go out late in each frame, and pausing or quitting flushes. Each callback
 * looks the service up again and does nothing when another one is current.
 */
#include "services/LocalGamesServiceFlush.h"

#include "services/LocalGamesService.h"
#include "services/SocialManager.h"

void LocalGamesServiceFlush::OnEnable() {
  if (LocalGamesService* local = SocialManager::LocalService()) local->SetDeferredWrites(true);
}

void LocalGamesServiceFlush::LateUpdate() {
  // The service may have been installed after this object woke (SocialManager::Initialize).
  if (LocalGamesService* local = SocialManager::LocalService()) {
    if (!local->deferredWrites()) local->SetDeferredWrites(true);
    local->FlushDue();
  }
}

void LocalGamesServiceFlush::OnDisable() {
  if (LocalGamesService* local = SocialManager::LocalService()) local->SetDeferredWrites(false);
}

void LocalGamesServiceFlush::OnApplicationPause(bool paused) {
  if (!paused) return;
  // Unlike FlushDue, Flush does not sit out the pause after a failed write.
  if (LocalGamesService* local = SocialManager::LocalService()) local->Flush();
}

void LocalGamesServiceFlush::OnApplicationQuit() {
  if (LocalGamesService* local = SocialManager::LocalService()) local->Flush();
}
