// The running game: platform set-up (window or headless), the scene, the main loop, scripted
// input, screenshots and the exit report.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/InputScript.h"
#include "app/Replay.h"
#include "engine/core/Math.h"
#include "engine/input/Touch.h"

struct SDL_Window;
class AutoplayBot;
class ReplayRecorder;
class SectionEditorApp;

namespace engine {
class World;
class Physics2D;
class ObjectPool;
class Renderer;
class TweenEngine;
}  // namespace engine

class Game {
 public:
  explicit Game(AppOptions options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  /// The exit code when the game ran but the quit's save did not reach the disk (a read-only
  /// folder, a full disk); 2 is a bad command line or script, 1 any other failure.
  static constexpr int kExitNotSaved = 3;

  /// Sets up, runs until the frame limit or a quit, and tears down. Returns the exit code.
  int Run();

  // Pieces used by tests that drive a game in-process.
  bool Init();
  /// One frame: platform events, scripted input, the world's frame, screenshots.
  void Step();
  void Shutdown();
  bool finished() const { return m_finished; }
  long long frame() const { return m_frame; }
  engine::World& world() { return *m_world; }
  nlohmann::json Report() const;
  /// The panel stack and the text layout check of what the last frame drew.
  nlohmann::json LayoutNow() const;
  /// The panel stack and how each text of the last frame stands out from what is around it,
  /// read from a capture of that frame.
  nlohmann::json ContrastNow();
  bool SaveScreenshot(const std::string& file);
  /// Starts the --mission / --endless run again once the frame after next begins (the benchmark's
  /// next endless run).
  void RestartDirect() { m_directStartDone = false; }
  /// A headless bot run normally ends with its result screen; drivers that start the next run
  /// themselves (the benchmark, soak tests) keep the game going.
  void KeepRunningAfterRunEnd() { m_stopAtRunEnd = false; }
  /// The run is over: a result screen shows (won, lost or the endless result).
  static bool RunOver();
  AutoplayBot* bot() { return m_bot.get(); }
  /// Wall seconds the autoplay bot has spent choosing its input, over all frames (the
  /// benchmark reports the bot apart from the frame it plays).
  double botSeconds() const { return m_botSeconds; }
  /// The seed of the global random generator this run started with.
  unsigned seed() const { return m_seed; }
  /// The section editor while it shows (--edit, or the developer keys on the main menu).
  SectionEditorApp* editor() { return m_editor.get(); }

 private:
  bool InitPlatform();
  /// After the quit's saves: one line on stderr naming what did not reach the disk, and the
  /// exit code kExitNotSaved.
  void ReportUnsavedAtQuit();
  void PumpEvents();
  void ApplyScript();
  /// The script's "sdl" lines of this frame, pushed into SDL's queue before the event pump.
  void PushScriptSdlEvents();
  void ToggleFullscreen();
  /// The app's pause (the window lost focus) and resume, told to the scene once each; --record
  /// keeps them, as they change the run.
  void SetPaused(bool paused);
  /// Seconds of this frame: the recorded time in playback, 1/60 headless, the real time else.
  float FrameTime();
  void ApplyReplay();
  /// --mission, --endless and --preview-section: done once the scene's start step has run.
  void StartDirect();
  /// Opens the section editor on `name`; false (logged) when the name or its source is refused.
  bool OpenEditor(const std::string& name);

  AppOptions m_options;
  std::optional<InputScript> m_script;
  std::unique_ptr<AutoplayBot> m_bot;
  double m_botSeconds = 0.0;
  std::optional<Replay> m_playback;
  size_t m_playbackNext = 0;
  float m_playbackFrameTime = Replay::kDefaultFrameTime;
  std::unique_ptr<ReplayRecorder> m_recorder;
  std::unique_ptr<SectionEditorApp> m_editor;
  /// The temporary data folder a replay or the section editor plays in when no --data-dir is
  /// given (a play-test must not touch the player's progress); removed at the end.
  std::filesystem::path m_playbackDataDir;
  std::optional<std::chrono::steady_clock::time_point> m_lastFrameClock;
  SDL_Window* m_window = nullptr;
  std::unique_ptr<engine::World> m_world;
  std::unique_ptr<engine::Physics2D> m_physics;
  std::unique_ptr<engine::TweenEngine> m_tweens;
  std::unique_ptr<engine::ObjectPool> m_pool;
  std::unique_ptr<engine::Renderer> m_renderer;
  long long m_frame = 0;
  unsigned m_seed = 1;
  long long m_frameLimit = -1;
  bool m_finished = false;
  bool m_paused = false;
  bool m_sdlVideo = false;
  bool m_directStartDone = false;
  bool m_stopAtRunEnd = true;
  std::vector<const ScriptEvent*> m_events;
  struct PendingRelease {
    long long frame;
    int finger;
    float x, y;
  };
  std::vector<PendingRelease> m_pendingReleases;
  std::vector<std::string> m_pendingScreenshots;
  /// Layout checks asked for this frame, taken once it is drawn; and those taken, by name.
  std::vector<std::string> m_pendingLayouts;
  nlohmann::json m_layouts = nlohmann::json::object();
  std::vector<std::string> m_pendingContrasts;
  nlohmann::json m_contrasts = nlohmann::json::object();
  int m_exitCode = 0;
};
