/*
 * Keeps one fullscreen flag that Install seeds and Set changes; Set passes each change to the
 * app's applier and to Preferences, in memory until something calls Preferences::Save.
 */
#include "engine/platform/WindowMode.h"

#include <utility>

#include "engine/platform/Preferences.h"

namespace engine {

bool WindowMode::s_fullscreen = false;
std::function<void(bool)> WindowMode::s_apply;

void WindowMode::Install(std::function<void(bool)> apply, bool startFullscreen) {
  s_apply = std::move(apply);
  s_fullscreen = startFullscreen;
  // Preferences has to be opened before this, or a choice saved earlier reads as 0.
  if (!startFullscreen && Preferences::GetInt(FULLSCREEN_KEY, 0) != 0) {
    s_fullscreen = true;
    if (s_apply) s_apply(true);
  }
}

void WindowMode::Uninstall() { s_apply = nullptr; }

void WindowMode::ResetProcessState() {
  s_apply = nullptr;
  s_fullscreen = false;
}

bool WindowMode::fullscreen() { return s_fullscreen; }

void WindowMode::Set(bool fullscreen) {
  if (fullscreen == s_fullscreen) return;
  s_fullscreen = fullscreen;
  if (s_apply) s_apply(fullscreen);
  Preferences::SetInt(FULLSCREEN_KEY, fullscreen ? 1 : 0);
}

}  // namespace engine
