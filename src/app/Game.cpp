/*
 * Runs one session of the game, from start-up through the frame loop to the quit's saves, the
 * optional report and replay files, and the exit code. Input from SDL, a script, a replay or the
 * bot is fed in first in each step, then the world advances by one frame time, and then the
 * pictures and measurements asked for in that frame are taken. The frame counter ties these
 * together: scripts, recordings and replays all address it. Start-up order matters, because the
 * data folder must be settled before preferences and save open, and teardown runs largely in
 * reverse.
 */
#include "app/Game.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "BuildPaths.h"
#include "app/Bench.h"
#include "app/GameData.h"
#include "app/OpenGlProbe.h"
#include "app/RegisterAll.h"
#include "app/ReplayRecorder.h"
#include "editor/SectionEditorApp.h"
#include "editor/SectionFiles.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WindowMode.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "game/AutoplayBot.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/RunReport.h"
#include "game/TutorialManager.h"
#include "player/Ninja.h"
#include "progress/DataStorage.h"
#include "services/AudioTrace.h"
#include "services/LocalGamesService.h"
#include "services/SocialManager.h"
#include "ui/GamePanel.h"
#include "ui/MainPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/TextContrastReport.h"
#include "ui/TextLayoutReport.h"
#include "ui/UIPanel.h"
#include "ui/UIPanelManager.h"

namespace {
// Headless runs advance by this fixed step whatever the real speed, so 600 frames are ten seconds
// of game time. It also stands in for the first frame of a windowed run, which has no earlier
// clock reading to measure from.
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr const char* kSceneTemplate = "Scenes/Game";
constexpr const char* kWindowIcon = "Icons/tobikage-64";

// The window's icon in the task bar and the window list: the art pipeline's application icon.
void SetWindowIcon(SDL_Window* window) {
  const auto bytes = engine::Resources::TryLoadBytes(kWindowIcon);
  if (!bytes) {
    engine::Log::Warningf("window icon {}.png not found in the game's data; the window has none", kWindowIcon);
    return;
  }
  // The stream reads straight from bytes, which therefore has to stay alive until the decode is
  // done. The final 1 hands the stream to SDL_image, which closes it on failure too.
  SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
  if (!icon) {
    engine::Log::Warningf("{}.png: cannot be read as the window icon ({})", kWindowIcon, IMG_GetError());
    return;
  }
  // SDL keeps its own copy of the icon, so the surface can be freed right after.
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}
}  // namespace

Game::Game(AppOptions options) : m_options(std::move(options)) {}

Game::~Game() { Shutdown(); }

// A benchmark takes over before Init, so none of this object's own set-up happens for it.
// Otherwise a failed Init still goes through Shutdown to release what was already built, and a
// failure that set no code of its own returns 1. Later failures to write a file only mark the exit
// code, so the remaining outputs are still attempted.
int Game::Run() {
  if (m_options.bench) return Bench::Run(m_options);
  if (!Init()) {
    Shutdown();
    return m_exitCode ? m_exitCode : 1;
  }
  while (!m_finished) Step();
  if (!m_options.screenshotFile.empty() && !SaveScreenshot(m_options.screenshotFile)) m_exitCode = 1;
  // The bot gives the player's jump control back before the quit's save.
  nlohmann::json botReport = m_bot ? m_bot->Report() : nlohmann::json();
  // The bot's report is taken before this reset because Report() adds a "bot" entry only while
  // m_bot exists. Run puts the kept copy into the JSON itself further down.
  m_bot.reset();
  // The broadcast comes before ReportUnsavedAtQuit, which looks at what is still unsaved once the
  // quit's saves have had their turn.
  m_world->BroadcastApplicationQuit();
  ReportUnsavedAtQuit();
  if (!m_options.reportFile.empty()) {
    std::ofstream out(m_options.reportFile);
    nlohmann::json report = Report();
    if (!botReport.is_null()) report["bot"] = botReport;
    out << report.dump(2) << "\n";
    // One test after the write covers both a file that could not be opened and a write that
    // failed, since either leaves the stream in a failed state.
    if (!out) {
      engine::Log::Errorf("cannot write the report to {}", m_options.reportFile);
      m_exitCode = 1;
    }
  }
  if (m_recorder) {
    // The length becomes the frame limit when the recording is played: after 900 recorded steps,
    // the replay also stops at step 900.
    m_recorder->replay().frames = m_frame;
    if (!m_recorder->replay().Save(m_options.recordFile)) {
      engine::Log::Errorf("cannot write the replay to {}", m_options.recordFile);
      m_exitCode = 1;
    }
  }
  // Everything above reads the live world, renderer or recorder, and Shutdown destroys them, so it
  // comes last.
  Shutdown();
  return m_exitCode;
}

// Collects the stores that still hold unwritten changes into one line on stderr. The save and the
// games service are asked for their state, while the preferences are written once more here and
// judged by the result; they are passed over when no file was opened for them.
void Game::ReportUnsavedAtQuit() {
  // The quit's saves have run (each logs its own reason). A player whose progress did not
  // reach the disk must hear it once, plainly, and scripts must see it in the exit code.
  std::string unsaved;
  auto add = [&unsaved](const std::string& what) { unsaved += (unsaved.empty() ? "" : "; ") + what; };
  if (const ObfuscatedFile* save = DataStorage::saveFile(); save && save->dirty())
    add("progress (" + (save->lastSaveError().empty() ? save->filePath().string() : save->lastSaveError()) + ")");
  if (!engine::Preferences::path().empty() && !engine::Preferences::Save())
    add("settings (" + engine::Preferences::path().string() + ")");
  if (const LocalGamesService* games = SocialManager::LocalService(); games && !games->saved())
    add("games service (" + games->file().string() + ")");
  if (unsaved.empty()) return;
  std::fprintf(stderr, "tobikage: NOT SAVED when quitting: %s\n", unsaved.c_str());
  // An earlier failure keeps its own code: a run stopped by a script error still returns 2, even
  // if the save also failed.
  if (m_exitCode == 0) m_exitCode = kExitNotSaved;
}

bool Game::InitPlatform() {
  if (m_options.headless) {
    // No window and no sound device: the offscreen video driver (used only to answer SDL's
    // questions; screenshots draw into a software surface) and the dummy audio driver.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The last argument 0 leaves a driver already set in the environment in force; these are
    // defaults only.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  // Headless runs start only events and timers, which is enough for scripted SDL events to pass
  // through the queue.
  Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER;
  if (!m_options.headless) flags |= SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER;
  if (SDL_Init(flags) != 0) {
    std::fprintf(stderr, "tobikage: cannot start SDL: %s\n", SDL_GetError());
    return false;
  }
  m_sdlVideo = !m_options.headless;
  return true;
}

// Builds the session in dependency order and returns at the first failure, leaving the cleanup to
// Shutdown. An existing world means it has already run, so a second call changes nothing.
// Unreadable scripts or replays and a missing folder option set exit code 2, to tell wrong input
// from failures of the machine, which give 1.
bool Game::Init() {
  if (m_world) return true;
  if (!m_options.scriptFile.empty()) {
    std::string error;
    m_script = InputScript::Load(m_options.scriptFile, error);
    if (!m_script) {
      std::fprintf(stderr, "tobikage: %s\n", error.c_str());
      m_exitCode = 2;
      return false;
    }
  }
  if (!m_options.replayFile.empty()) {
    std::string error;
    m_playback = Replay::Load(m_options.replayFile, error);
    if (!m_playback) {
      std::fprintf(stderr, "tobikage: %s\n", error.c_str());
      m_exitCode = 2;
      return false;
    }
    // The run starts as it was recorded and lasts as long.
    m_options.seed = m_playback->seed;
    m_options.mission = m_playback->mission;
    m_options.endless = m_playback->endless;
    m_options.frames = m_playback->frames;
    // A recording without a screen size leaves the size from the options in place.
    if (m_playback->screenWidth > 0) {
      m_options.windowWidth = m_playback->screenWidth;
      m_options.windowHeight = m_playback->screenHeight;
    }
  }
  if (!InitPlatform()) return false;

  engine::Time::Reset();
  // A seed from the options or the replay wins. Without one, headless runs use 1 so that they
  // repeat, and windowed runs take the clock so that they differ. The resolved value is kept in
  // m_seed because the bot and the recording need the same one.
  m_seed = m_options.seed.value_or(
      m_options.headless ? 1u : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  engine::Random::InitState(m_seed);

  engine::Platform::SetHeadless(m_options.headless);
  if (m_playback && !m_options.replayInDataDir) {
    // A replay never plays in a folder that may hold the player's progress (--data-dir or
    // TOBIKAGE_DATA_DIR included): it would write the recording's save over the player's and pay
    // the run out again there. It plays in a fresh folder of its own, removed at the end.
    std::string dir = (std::filesystem::temp_directory_path() / "tobikage-replay-XXXXXX").string();
    // mkdtemp replaces the six X characters inside dir itself, so the string names the real folder
    // only after this call.
    if (!mkdtemp(dir.data())) {
      std::fprintf(stderr, "tobikage: --replay: cannot make a temporary data folder: %s\n", std::strerror(errno));
      m_exitCode = 1;
      return false;
    }
    if (!m_options.dataDir.empty())
      engine::Log::Infof(
          "replay: plays in a temporary folder; the data folder {} is left alone "
          "(--replay-in-data-dir plays there)",
          m_options.dataDir);
    // Shutdown deletes whatever folder is named here, so only folders made by Init go into this
    // field. A folder the user named stays in m_options.dataDir alone and is never removed.
    m_playbackDataDir = dir;
    m_options.dataDir = dir;
  } else if (m_playback && m_options.dataDir.empty()) {
    std::fprintf(stderr, "tobikage: --replay-in-data-dir needs the folder named (--data-dir or TOBIKAGE_DATA_DIR)\n");
    m_exitCode = 2;
    return false;
  } else if (!m_options.editSection.empty() && m_options.dataDir.empty()) {
    // Nor does a section editor's play-test touch the player's progress: a folder of its own.
    std::string dir = (std::filesystem::temp_directory_path() / "tobikage-editor-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
      std::fprintf(stderr, "tobikage: --edit: cannot make a temporary data folder: %s\n", std::strerror(errno));
      m_exitCode = 1;
      return false;
    }
    m_playbackDataDir = dir;
    m_options.dataDir = dir;
  }
  engine::Platform::Init(m_options.dataDir);
  // The save and the preferences as the recorded run found them, before anything reads them.
  if (m_playback) {
    std::string error;
    if (!m_playback->RestoreFiles(engine::Platform::DataDir(), error, m_options.replayInDataDir)) {
      std::fprintf(stderr, "tobikage: %s\n", error.c_str());
      m_exitCode = 1;
      return false;
    }
  }
  if (!m_options.recordFile.empty()) {
    // From here on every input change, whatever feeds it, reaches the recording once.
    m_recorder = std::make_unique<ReplayRecorder>();
    // The copy is taken after a replay's files are restored and before preferences and save are
    // opened, so the recording holds the state the run starts from, even when a replay is itself
    // being recorded.
    m_recorder->replay().KeepFiles(engine::Platform::DataDir());
  }
  engine::Preferences::Open(engine::Platform::DataDir() / "preferences.json");
  DataStorage::SetDataDirectory(engine::Platform::DataDir(), engine::Platform::LegacyDir());
  engine::Localization::Init(m_options.lang);
  engine::Audio::Init(m_options.headless);
  // The report lists what the game asked its audio to play, frame by frame.
  AudioTrace::Clear();
  AudioTrace::Enable(!m_options.reportFile.empty());

  RegisterAllComponents();

  // The physics, tweens, pool and renderer are each built on a reference to this world, so it is
  // created first and, in Shutdown, destroyed after them.
  m_world = std::make_unique<engine::World>();
  m_physics = std::make_unique<engine::Physics2D>(*m_world);
  // Which layers meet which. Without it (reported by the loader) every layer meets every other.
  m_physics->LoadLayerMatrix("Physics/Layers");
  m_tweens = std::make_unique<engine::TweenEngine>(*m_world);
  m_pool = std::make_unique<engine::ObjectPool>(*m_world);
  m_renderer = std::make_unique<engine::Renderer>(*m_world);

  using Backend = engine::RenderDevice::Backend;
  Backend backend = Backend::Window;
  if (m_options.headless) {
    // A headless run pays for a drawing surface only if something will need it. One layout event
    // in the script is enough to choose Offscreen; with no screenshot, layout or contrast request
    // the backend is None, and SaveScreenshot then refuses.
    bool wantsPictures = !m_options.screenshotFile.empty();
    if (m_script)
      for (const auto& e : m_script->events())
        wantsPictures |= e.kind == ScriptEvent::Kind::Screenshot || e.kind == ScriptEvent::Kind::Layout ||
                         e.kind == ScriptEvent::Kind::Contrast;
    backend = wantsPictures ? Backend::Offscreen : Backend::None;
  }
  if (backend == Backend::Window)
    engine::RenderDevice::SetOpenGlProbe(
        [] { return openglprobe::Ask(gamedata::ExecutablePath(nullptr), std::chrono::seconds(3)); });
  // A failed open ends Init only when a real window was wanted; headless runs carry on to the
  // scene.
  if (!m_renderer->Open(backend, m_options.windowWidth, m_options.windowHeight, "tobikage", m_options.fullscreen) &&
      backend == Backend::Window) {
    std::fprintf(stderr, "tobikage: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  m_window = m_renderer->device().window();
  if (m_window) SetWindowIcon(m_window);
  // The settings screen's switch and F11 both go through the window mode, which keeps the
  // choice; headless there is no window to switch.
  std::function<void(bool)> applyFullscreen;
  if (m_window)
    applyFullscreen = [this](bool full) {
      SDL_SetWindowFullscreen(m_window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    };
  // Without a window the function passed here is empty. The starting choice is handed over as
  // well, so that the first toggle goes the right way.
  engine::WindowMode::Install(std::move(applyFullscreen), m_options.fullscreen);
  // The size is read back after the renderer has opened, since a fullscreen window need not have
  // the size asked for. Touch and mouse positions depend on it.
  engine::Input::SetScreenSize(
      {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});

  if (!engine::Templates::Instantiate(*m_world, kSceneTemplate)) {
    std::fprintf(stderr, "tobikage: the game scene '%s' could not be loaded\n", kSceneTemplate);
    return false;
  }
  if (m_options.bot) {
    // The bot plays through the same touch entry point as scripted clicks, so its taps go through
    // the game's normal input handling. It shares the run's seed, which lets a run be repeated
    // with the same one.
    m_bot = std::make_unique<AutoplayBot>(
        [](int finger, engine::TouchPhase phase, engine::Vec2 p) { engine::Input::FeedTouch(finger, phase, p); },
        m_options.botNovice ? AutoplayBot::Skill::Novice : AutoplayBot::Skill::Full, m_seed);
  }
  if (m_playback) DataStorage::SetJumpControl(m_playback->jumpControl);
  // The header is filled in after any replayed jump control has been applied, so a recording made
  // from a replay carries the setting in use.
  if (m_recorder) {
    Replay& r = m_recorder->replay();
    r.seed = m_seed;
    r.mission = m_options.mission;
    r.endless = m_options.endless;
    r.jumpControl = DataStorage::jumpControlSetting();
    m_recorder->ScreenSize(engine::Screen::width(), engine::Screen::height());
  }
  const long long headlessDefault = m_options.bot ? AppOptions::kDefaultBotFrames : AppOptions::kDefaultHeadlessFrames;
  // An explicit count wins, including 0, which marks the game finished before the first step.
  // Without one, a headless run gets a default length, and a windowed run gets -1, meaning no
  // limit.
  m_frameLimit = m_options.frames >= 0 ? m_options.frames : (m_options.headless ? headlessDefault : -1);
  m_finished = m_frameLimit == 0;
  return true;
}

// Advances the game by one frame. The counter rises first, so the first frame is number 1 and all
// input fed below belongs to it. Scripted SDL events are queued before the pump so that they
// arrive in the same frame, and a replay shuts out the bot, since both would steer the run.
void Game::Step() {
  if (m_finished) return;
  ++m_frame;
  if (m_recorder) m_recorder->SetFrame(m_frame);
  engine::Input::BeginFrame();
  PushScriptSdlEvents();
  PumpEvents();
  ApplyScript();
  if (m_playback)
    ApplyReplay();
  else if (m_bot) {
    const auto botStart = std::chrono::steady_clock::now();
    m_bot->Frame(*m_world);
    m_botSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - botStart).count();
  }
  // F11 from the keyboard, a script or a replay alike.
  if (engine::Input::GetKeyDown(SDL_SCANCODE_F11)) ToggleFullscreen();

  // This must follow ApplyReplay, which may just have set the recorded time for this very frame.
  const float dt = FrameTime();
  if (m_recorder) {
    // The window's size (a resize, fullscreen) and its real frame times steer the run too.
    m_recorder->ScreenSize(engine::Screen::width(), engine::Screen::height());
    m_recorder->FrameTime(dt);
  }
  // While the editor is open it gets its turn before the world does, and its shortcut is not
  // looked at. For the shortcut, the mask requires both Ctrl and Shift at the moment E went down
  // and ignores other modifiers.
  if (m_editor) {
    m_editor->Frame();
    if (m_editor->finished()) m_finished = true;
  } else if (engine::Input::GetKeyDown(SDL_SCANCODE_E) &&
             (engine::Input::ModifiersAtDown(SDL_SCANCODE_E) & (engine::Input::kCtrl | engine::Input::kShift)) ==
                 (engine::Input::kCtrl | engine::Input::kShift) &&
             GameManager::instance && GameManager::instance->TopUIPanel() == GameManager::instance->mainPanel) {
    // The developer's way in, from the main menu only: Ctrl+Shift+E opens the section editor
    // on the section last edited (kept in the preferences).
    OpenEditor(engine::Preferences::GetString("editor_section", "NewSection"));
  }
  bool draw =
      !m_options.headless || !m_pendingScreenshots.empty() || !m_pendingLayouts.empty() || !m_pendingContrasts.empty();
  // Headless frames are drawn only when a picture or measurement is waiting, which keeps long runs
  // fast; a window is drawn every time.
  m_world->Frame(dt, draw);
  if (!m_directStartDone) StartDirect();
  // Requests are met after the world's frame, so they show the result of the input given in that
  // frame. Layouts and contrasts are stored by name, and a later one with the same name replaces
  // the earlier.
  for (const auto& file : m_pendingScreenshots)
    if (!SaveScreenshot(file)) m_exitCode = 1;
  m_pendingScreenshots.clear();
  for (const auto& name : m_pendingLayouts) m_layouts[name] = LayoutNow();
  m_pendingLayouts.clear();
  for (const auto& name : m_pendingContrasts) m_contrasts[name] = ContrastNow();
  m_pendingContrasts.clear();

  if (GameManager::quitRequested) m_finished = true;
  // A headless bot run ends with its result screen.
  if (m_bot && m_options.headless && m_stopAtRunEnd && m_frame % 30 == 0 && RunOver()) m_finished = true;
  // With a limit of 60, the sixtieth step is the last one. A negative limit switches the test off.
  if (m_frameLimit >= 0 && m_frame >= m_frameLimit) m_finished = true;
}

// Acts once, after the first world frame, on the option that skips the menu. A mission or endless
// run goes before the editor, and the editor before a section preview, so only the first one given
// takes effect. The flag is set at the top, so a failed attempt is not repeated each frame.
void Game::StartDirect() {
  m_directStartDone = true;
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  if (m_options.mission || m_options.endless) {
    const MissionList& list = m_options.endless ? gm->endlessList : gm->missionList;
    if (list.missions.empty()) {
      engine::Log::Errorf("{}: the mission catalogue is empty", m_options.endless ? "--endless" : "--mission");
      m_exitCode = 1;
      m_finished = true;
      return;
    }
    // Endless play uses the first entry of its own list and passes -1 below in place of a mission
    // number. The empty-list test above has to come first, because entry 0 is read without another
    // check.
    int index = m_options.endless ? 0 : list.GetMissionAtIndex(*m_options.mission);
    gm->HideAllPanels();
    gm->MainMenuToShowIntro(0, list.missions[static_cast<size_t>(index)], m_options.endless ? -1 : *m_options.mission,
                            0);
    // Straight into the run: no first-game control choice (the key stays unwritten), and the
    // intro card's start control is pressed for the player.
    if (gm->TopUIPanel() == gm->firstGameControlsPanel) gm->PopUIPanel(gm->firstGameControlsPanel);
    if (gm->gamePanel) gm->gamePanel->StartMission();
    return;
  }
  if (!m_options.editSection.empty()) {
    if (!OpenEditor(m_options.editSection)) {
      m_exitCode = 2;
      m_finished = true;
    }
    return;
  }
  if (!m_options.previewSection.empty()) {
    gm->HideAllPanels();
    LevelManager* level = LevelManager::instance;
    // A missing level manager counts as a section that could not be placed. A width therefore also
    // proves that level is set, which the camera code below relies on.
    std::optional<float> width = level ? level->PreviewSection(m_options.previewSection) : std::nullopt;
    if (!width) {
      engine::Log::Errorf("--preview-section: section '{}' could not be placed", m_options.previewSection);
      m_exitCode = 1;
      m_finished = true;
      return;
    }
    // Frame the whole section: its width across the view, with a little margin.
    if (engine::Camera* cam = engine::Camera::main()) {
      float left = level->groundStartPoint.x;
      // Half the section plus 0.3 of margin must fit in half the view's width. A section 8 wide
      // gives 4.3, and at an aspect of 16:9 a size of about 2.42. One 2 wide would give 0.73 and
      // is raised to 1.2. The floor of 0.1 on the aspect keeps the division from blowing up.
      float halfWidth = *width * 0.5f + 0.3f;
      float size = std::max(1.2f, halfWidth / std::max(0.1f, cam->aspect()));
      cam->SetOrthographicSize(size);
      // The camera's height follows its size so that the bottom edge of the view stays at -1.4:
      // with size 2.42 the centre is at 1.02, and 1.02 - 2.42 = -1.4. The ground therefore keeps
      // its distance from that edge at any zoom.
      cam->transform().SetPosition({left + *width * 0.5f, size - 1.4f});
    }
  }
}

// Opens the editor in a local object first. If that fails, m_editor and the remembered section
// name keep their old values, so the shortcut does not come back to a section that would not open.
bool Game::OpenEditor(const std::string& name) {
  SectionFiles files = SectionFiles::Default();
  if (!m_options.sectionsDir.empty())
    files = {m_options.sectionsDir, std::filesystem::path(m_options.sectionsDir) / "LevelData"};
  auto editor = std::make_unique<SectionEditorApp>(*m_world, name, files);
  std::string error;
  if (!editor->Open(error)) {
    engine::Log::Errorf("--edit: {}", error);
    return false;
  }
  engine::Preferences::SetString("editor_section", name);
  m_editor = std::move(editor);
  // The overlay captures this game and outlives the call, so it tests m_editor each time, and
  // Shutdown removes it before destroying the editor.
  m_renderer->SetOverlay([this](engine::RenderDevice& device) {
    if (m_editor) m_editor->Draw(device);
  });
  return true;
}

// Chooses the time step by the kind of run. A replay returns the last recorded time, which stays
// in force over frames that have no new time event; headless runs use the fixed step; a window
// measures real time since the previous call, so this is to be called once per frame.
float Game::FrameTime() {
  if (m_playback) return m_playbackFrameTime;
  if (m_options.headless) return kHeadlessFrame;
  const auto now = std::chrono::steady_clock::now();
  float dt = m_lastFrameClock ? std::chrono::duration<float>(now - *m_lastFrameClock).count() : kHeadlessFrame;
  m_lastFrameClock = now;
  // The world clamps a stall the same way; a recording keeps the time the world used.
  return std::clamp(dt, 0.0f, engine::Time::kMaxFrameTime);
}

// Acts only on a change, because minimising a window can bring both a minimise and a focus-lost
// event, and the game must be told once. Replayed pauses come through here too.
void Game::SetPaused(bool paused) {
  if (m_paused == paused) return;
  m_paused = paused;
  if (m_recorder) m_recorder->Pause(paused);
  m_world->BroadcastApplicationPause(paused);
  // A paused app may be killed without another word: keep the player's choices.
  if (paused) engine::Preferences::Save();
}

void Game::PumpEvents() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    // A replay plays the recorded input alone: the window's own input and focus would steer
    // the run away from it. Closing the window still ends it.
    if (m_playback && ev.type != SDL_QUIT) continue;
    switch (ev.type) {
      case SDL_QUIT:
        // The section editor asks first when something is unsaved.
        if (!m_editor || m_editor->RequestQuit()) m_finished = true;
        break;
      case SDL_WINDOWEVENT:
        engine::Input::HandleSdlEvent(ev);
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          SetPaused(true);
        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_RESTORED) {
          SetPaused(false);
        } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // The device's size is refreshed first, because the Screen values handed to the input
          // code next depend on it.
          m_renderer->device().RefreshSize();
          engine::Input::SetScreenSize(
              {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
        }
        break;
      default:
        // The editor sees the event first, but the engine's input gets it as well.
        if (m_editor) m_editor->OnSdlEvent(ev);
        engine::Input::HandleSdlEvent(ev);
        break;
    }
  }
}

// Tells whether a bot run has reached a final result. A report without an outcome reads as an
// empty string and counts as still running.
bool Game::RunOver() {
  if (!LevelManager::instance || !LevelManager::MissionEnded()) return false;
  const std::string outcome = RunReport::Run().value("outcome", "");
  return outcome == "won" || outcome == "lost" || outcome == "endless";
}

// Applies the recorded events of the current frame. The cursor only moves forward, so the events
// must be in frame order: with events at 5, 5 and 6, frame 5 takes two and leaves the third.
// Events for frames already past are skipped, not applied late.
void Game::ApplyReplay() {
  const auto& events = m_playback->events;
  while (m_playbackNext < events.size() && events[m_playbackNext].frame <= m_frame) {
    const Replay::Event& e = events[m_playbackNext++];
    if (e.frame < m_frame) continue;
    // Input events are handled by the replay code itself and report true; only timing, pause and
    // screen changes reach the switch.
    if (Replay::FeedInput(e)) continue;
    switch (e.kind) {
      case Replay::Event::Kind::FrameTime:
        m_playbackFrameTime = e.seconds;
        break;
      case Replay::Event::Kind::Pause:
        SetPaused(e.phase != 0);
        break;
      case Replay::Event::Kind::Screen:
        // Screen events carry the width in finger and the height in phase. The same field serves
        // as the on/off flag of a pause event.
        engine::Screen::SetSize(e.finger, e.phase);
        engine::Input::SetScreenSize({static_cast<float>(e.finger), static_cast<float>(e.phase)});
        break;
      default:
        break;
    }
  }
}

void Game::ToggleFullscreen() { engine::WindowMode::Toggle(); }

// Queues the script's raw SDL events so that they take the whole path of real ones through
// PumpEvents. During a replay that path drops them, except for a quit.
void Game::PushScriptSdlEvents() {
  if (!m_script) return;
  m_events.clear();
  m_script->EventsAt(m_frame, m_events);
  // Mouse and window events are in the window's units, as SDL delivers them.
  const engine::Vec2 window = engine::Input::screenSize();
  const Uint32 windowId = m_window ? SDL_GetWindowID(m_window) : 0;
  using K = ScriptEvent::SdlKind;
  for (const ScriptEvent* e : m_events) {
    if (e->kind != ScriptEvent::Kind::Sdl) continue;
    SDL_Event ev{};
    // Fractions become window units: 0.5 across a width of 1280 gives 640. The y value is not
    // flipped here, because SDL also counts down from the top.
    const int mx = static_cast<int>(e->x * window.x);
    const int my = static_cast<int>(e->y * window.y);
    switch (e->sdl) {
      case K::MouseDown:
      case K::MouseUp:
        ev.type = e->sdl == K::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        ev.button.windowID = windowId;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.state = e->sdl == K::MouseDown ? SDL_PRESSED : SDL_RELEASED;
        ev.button.clicks = 1;
        ev.button.x = mx;
        ev.button.y = my;
        break;
      case K::MouseMove:
        ev.type = SDL_MOUSEMOTION;
        ev.motion.windowID = windowId;
        // The motion is reported with the left button held, so it reads as a drag and not as
        // hovering.
        ev.motion.state = SDL_BUTTON_LMASK;
        ev.motion.x = mx;
        ev.motion.y = my;
        break;
      case K::FingerDown:
      case K::FingerMove:
      case K::FingerUp:
        ev.type = e->sdl == K::FingerDown ? SDL_FINGERDOWN : e->sdl == K::FingerUp ? SDL_FINGERUP : SDL_FINGERMOTION;
        ev.tfinger.touchId = 1;
        ev.tfinger.fingerId = e->finger;
        // SDL's finger positions are fractions of the window already, so these are not multiplied
        // by its size.
        ev.tfinger.x = e->x;
        ev.tfinger.y = e->y;
        ev.tfinger.pressure = 1.0f;
        ev.tfinger.windowID = windowId;
        break;
      case K::KeyDown:
      case K::KeyUp:
        ev.type = e->sdl == K::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.windowID = windowId;
        ev.key.state = e->sdl == K::KeyDown ? SDL_PRESSED : SDL_RELEASED;
        ev.key.keysym.scancode = SDL_GetScancodeFromName(e->target.c_str());
        ev.key.keysym.sym = SDL_GetKeyFromScancode(ev.key.keysym.scancode);
        break;
      case K::ButtonDown:
      case K::ButtonUp:
        ev.type = e->sdl == K::ButtonDown ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        // For controller events the script's finger number serves as the device's instance id.
        ev.cbutton.which = e->finger;
        ev.cbutton.button = static_cast<Uint8>(SDL_GameControllerGetButtonFromString(e->target.c_str()));
        ev.cbutton.state = e->sdl == K::ButtonDown ? SDL_PRESSED : SDL_RELEASED;
        break;
      case K::Axis:
        ev.type = SDL_CONTROLLERAXISMOTION;
        ev.caxis.which = e->finger;
        ev.caxis.axis = static_cast<Uint8>(SDL_GameControllerGetAxisFromString(e->target.c_str()));
        // The value is passed on unscaled, in SDL's own axis range of -32768 to 32767.
        ev.caxis.value = static_cast<Sint16>(e->value);
        break;
      case K::FocusLost:
      case K::FocusGained:
        ev.type = SDL_WINDOWEVENT;
        ev.window.windowID = windowId;
        ev.window.event = e->sdl == K::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
        break;
      case K::Quit:
        ev.type = SDL_QUIT;
        break;
    }
    // Only a negative result is an error; SDL returns 0 for an event that a filter held back.
    if (SDL_PushEvent(&ev) < 0)
      engine::Log::Errorf("{}:{}: sdl: the event could not be queued: {}", m_options.scriptFile, e->line,
                          SDL_GetError());
  }
}

// Feeds this frame's script events straight into the engine's input, past the SDL queue. Due
// releases go first, so with clicks on two frames in a row finger 1 is lifted before it is pressed
// again.
void Game::ApplyScript() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // Releases of scripted clicks come one frame after their press, like a quick tap.
  for (size_t i = 0; i < m_pendingReleases.size();) {
    if (m_pendingReleases[i].frame <= m_frame) {
      engine::Input::FeedTouch(m_pendingReleases[i].finger, engine::TouchPhase::Ended,
                               {m_pendingReleases[i].x, m_pendingReleases[i].y});
      // The index stays put after an erase, because the next release moves into this slot.
      m_pendingReleases.erase(m_pendingReleases.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  if (!m_script) return;
  m_events.clear();
  m_script->EventsAt(m_frame, m_events);
  for (const ScriptEvent* e : m_events) {
    // Script positions are fractions from the top-left; the engine's pixels start bottom-left.
    engine::Vec2 p{e->x * w, (1.0f - e->y) * h};
    switch (e->kind) {
      case ScriptEvent::Kind::Click: {
        auto centre = engine::UIEventSystem::ScreenCentreOf(*m_world, e->target);
        if (!centre && m_editor) centre = m_editor->ScreenCentreOf(e->target);
        if (!centre) {
          // The script expected a screen the run does not show: what follows it would play
          // against the wrong screen, so the run stops here as a script error.
          engine::Log::Errorf("{}:{}: click: no visible UI object named '{}'; the script stops the run",
                              m_options.scriptFile, e->line, e->target);
          m_exitCode = 2;
          m_finished = true;
          return;
        }
        engine::Input::FeedTouch(1, engine::TouchPhase::Began, *centre);
        // A click in frame 10 is held through that frame's world update and let go in frame 11, so
        // the UI sees a press and a release in separate frames.
        m_pendingReleases.push_back({m_frame + 1, 1, centre->x, centre->y});
        break;
      }
      case ScriptEvent::Kind::TouchDown:
        engine::Input::FeedTouch(e->finger, engine::TouchPhase::Began, p);
        break;
      case ScriptEvent::Kind::TouchMove:
        engine::Input::FeedTouch(e->finger, engine::TouchPhase::Moved, p);
        break;
      case ScriptEvent::Kind::TouchUp:
        engine::Input::FeedTouch(e->finger, engine::TouchPhase::Ended, p);
        break;
      case ScriptEvent::Kind::KeyDown:
        engine::Input::FeedKey(SDL_GetScancodeFromName(e->target.c_str()), true);
        break;
      case ScriptEvent::Kind::KeyUp:
        engine::Input::FeedKey(SDL_GetScancodeFromName(e->target.c_str()), false);
        break;
      case ScriptEvent::Kind::Back:
        engine::Input::FeedBack();
        break;
      case ScriptEvent::Kind::Screenshot:
        // The request is only queued here, since this frame has not been drawn yet; Step takes the
        // picture after the world's frame.
        m_pendingScreenshots.push_back(e->target);
        break;
      case ScriptEvent::Kind::Layout:
        m_pendingLayouts.push_back(e->target);
        break;
      case ScriptEvent::Kind::Contrast:
        m_pendingContrasts.push_back(e->target);
        break;
      case ScriptEvent::Kind::Sdl:
        break;  // pushed before the event pump
    }
  }
}

bool Game::SaveScreenshot(const std::string& file) {
  if (!m_renderer) return false;
  if (m_renderer->device().backend() == engine::RenderDevice::Backend::None) {
    engine::Log::Errorf("screenshot {}: nothing is drawn in this run", file);
    return false;
  }
  return m_renderer->SavePNG(file);
}

nlohmann::json Game::LayoutNow() const {
  nlohmann::json stack = nlohmann::json::array();
  for (UIPanel* p : UIPanelManager::Instance().panels()) stack.push_back(p->gameObject().name());
  return {{"frame", m_frame}, {"panelStack", stack}, {"textLayout", TextLayoutReport::Of(*m_world)}};
}

// Measures text contrast on pixels captured from the renderer, so it needs a drawn frame, unlike
// LayoutNow, which reads the world alone.
nlohmann::json Game::ContrastNow() {
  nlohmann::json stack = nlohmann::json::array();
  for (UIPanel* p : UIPanelManager::Instance().panels()) stack.push_back(p->gameObject().name());
  engine::SurfacePtr frame = m_renderer ? m_renderer->Capture() : nullptr;
  return {{"frame", m_frame}, {"panelStack", stack}, {"textContrast", TextContrastReport::Of(*m_world, frame.get())}};
}

// Gathers the state of the session as JSON. Parts that do not exist, such as the level, the ninja
// or the editor, are left out or leave an empty list, so a reader must not expect every key.
nlohmann::json Game::Report() const {
  nlohmann::json r;
  r["version"] = TOBIKAGE_VERSION;
  nlohmann::json folders = nlohmann::json::array();
  for (const auto& root : engine::Resources::Roots()) folders.push_back(root.string());
  r["dataFolders"] = folders;
  r["frameCount"] = engine::Time::frameCount;
  r["timeScale"] = engine::Time::timeScale;
  r["fullscreen"] = engine::WindowMode::fullscreen();
  nlohmann::json stack = nlohmann::json::array();
  for (UIPanel* p : UIPanelManager::Instance().panels()) stack.push_back(p->gameObject().name());
  r["panelStack"] = stack;
  nlohmann::json active = nlohmann::json::array();
  if (m_world) {
    std::vector<UIPanel*> panels;
    m_world->FindObjectsOfType<UIPanel>(panels, true);
    for (UIPanel* p : panels)
      if (p->gameObject().activeInHierarchy()) active.push_back(p->gameObject().name());
  }
  r["activePanels"] = active;
  if (m_world) {
    nlohmann::json trail = nlohmann::json::array();
    for (const std::string& path : engine::KeyNavigation::trail()) trail.push_back(path);
    r["focus"] = {{"at", engine::KeyNavigation::FocusedPath(*m_world)}, {"trail", trail}};
  }
  nlohmann::json bins = nlohmann::json::array();
  if (m_pool) {
    std::vector<engine::ObjectPool::BinStats> stats;
    m_pool->Stats(stats);
    for (const auto& s : stats) bins.push_back({{"template", s.templateName}, {"count", s.count}, {"inUse", s.inUse}});
  }
  r["pool"] = bins;
  if (LevelManager::instance) {
    r["run"] = LevelManager::Report();
    // The tutorial's entries are merged into the run's, and on an equal key the tutorial's value
    // wins.
    r["run"].update(TutorialManager::Report());
    if (LevelManager::instance->ninja) r["ninja"] = LevelManager::instance->ninja->Report();
  }
  r["player"] = RunReport::Player();
  r["signedIn"] = SocialManager::IsSignedIn();
  r["result"] = RunReport::Run();
  if (m_bot) r["bot"] = m_bot->Report();
  if (m_editor) r["editor"] = m_editor->Report();
  if (AudioTrace::enabled()) r["audio"] = AudioTrace::Json();
  if (!m_layouts.empty()) r["layouts"] = m_layouts;
  if (!m_contrasts.empty()) r["contrasts"] = m_contrasts;
  r["errors"] = engine::Log::ErrorCount();
  r["warnings"] = engine::Log::WarningCount();
  return r;
}

// Releases everything in an order that keeps each part's dependencies alive. It may run twice, at
// the end of Run and again from the destructor, so each step tolerates what is already gone.
void Game::Shutdown() {
  m_bot.reset();
  if (m_renderer) m_renderer->SetOverlay({});
  m_editor.reset();
  m_recorder.reset();
  engine::WindowMode::Uninstall();
  if (m_world) {
    // The world's objects are cleared while physics, tweens, pool and renderer still exist, so
    // objects that use them while being destroyed still find them.
    m_world->Clear();
    m_renderer.reset();
    m_pool.reset();
    m_tweens.reset();
    m_physics.reset();
    m_world.reset();
    engine::Preferences::Save();
    engine::Audio::Shutdown();
    // The save belongs to this game's data folder: closed here, so that a next game in the same
    // process (the editor's tests, the soak) opens its own folder's instead of writing into this one.
    DataStorage::Shutdown();
  }
  // SDL_WasInit(0) returns the subsystems now running, which covers headless runs, where
  // m_sdlVideo stays false.
  if (m_sdlVideo || SDL_WasInit(0)) SDL_Quit();
  m_sdlVideo = false;
  // The temporary folder goes last, after the preferences and the save have been closed, since
  // either may still write into it. The error code form keeps a failed removal from throwing out
  // of the destructor.
  if (!m_playbackDataDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(m_playbackDataDir, ec);
    m_playbackDataDir.clear();
  }
}
