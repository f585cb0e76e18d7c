// Whether the game fills the screen or runs in a window: one switch that the app applies to
// its window and that settings screens and the F11 key both go through, kept in the
// preferences.
#pragma once

#include <functional>

namespace engine {

/// Static state, game thread only. The app installs how to apply the mode once its window is
/// open; without a window (headless, tests) the choice is only kept and stored.
class WindowMode {
 public:
  /// Preference holding 1 for fullscreen, 0 (or missing) for a window.
  static constexpr const char* FULLSCREEN_KEY = "FULLSCREEN";

  /// The app, after opening its window: `apply` switches the window (may be empty when there
  /// is none). The mode starts as the stored preference, or fullscreen when
  /// `startFullscreen` (the command line asked for it, and the window already is); a stored
  /// fullscreen is applied at once.
  static void Install(std::function<void(bool fullscreen)> apply, bool startFullscreen);
  /// Forgets the applier (the window is going away); the mode is kept.
  static void Uninstall();

  static bool fullscreen();
  /// Switches, applies and stores the choice. Nothing happens when it is already so.
  static void Set(bool fullscreen);
  static void Toggle() { Set(!fullscreen()); }
  /// Windowed and with no applier, as a fresh process starts (the process-wide reset).
  static void ResetProcessState();

 private:
  static bool s_fullscreen;
  static std::function<void(bool)> s_apply;
};

}  // namespace engine
