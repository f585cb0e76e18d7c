// The section editor inside the game's window: the section placed in the game's world as a run
// places it, on a backdrop, with a palette of every pooled level template, an inspector for the
// selected item and the section, the checker's verdict on the items at fault, an unbounded
// undo history, and play-tests by hand (F5) or by the autoplay bot (F6).
//
// The game calls Frame once a frame before the world's frame (input is read from engine::Input,
// so scripts and replays drive it as they drive the game), OnSdlEvent with the window's raw
// events (wheel, middle button, hover), and draws the editor's overlay through the renderer.
// While the editor shows, the game is frozen (time scale 0); a play-test runs it.
#pragma once

#include <SDL_events.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditHistory.h"
#include "editor/EditorCatalog.h"
#include "editor/EditorChecks.h"
#include "editor/SectionEdits.h"
#include "editor/SectionFiles.h"
#include "level/RecycleList.h"
#include "level/SectionResource.h"

namespace engine {
class World;
class RenderDevice;
}  // namespace engine
class EditorCanvas;

class SectionEditorApp {
 public:
  SectionEditorApp(engine::World& world, std::string name, SectionFiles files);
  ~SectionEditorApp();

  /// Opens the section (a new one when it has no source; the recovery copy of unsaved changes
  /// when one was left behind) and shows it. False with `error` when the name or the source is
  /// refused; nothing is written then.
  bool Open(std::string& error);
  void Frame();
  void OnSdlEvent(const SDL_Event& e);
  /// The window asks to close: true when the editor may go (nothing unsaved); otherwise the
  /// editor asks whether to save, and the answer ends it.
  bool RequestQuit();
  /// The editor has finished (left by the player's answer or Ctrl+Q).
  bool finished() const { return m_finished; }
  void Draw(engine::RenderDevice& device);

  /// The window centre of a control by name ("palette/Ground", "item/x", "tool/save"), for
  /// scripted clicks; nullopt when no such control shows. A palette entry out of sight is
  /// scrolled into view first, as a person would. Bottom-left pixels, as touches.
  std::optional<engine::Vec2> ScreenCentreOf(std::string_view name);
  /// The editor's state for the exit report: section, dirty, selection, faults, last results.
  nlohmann::json Report() const;

  // For tests driving an editor in-process.
  SectionEdits& edits() { return *m_edits; }
  const EditHistory& history() const { return *m_history; }
  const std::vector<EditorFault>& faults() const { return m_faults; }
  /// The texts the panels show, in the order they are laid out.
  std::vector<std::string> PanelTexts() const;
  bool Save();
  struct BotRun {
    unsigned seed = 0;
    bool madeIt = false;
    /// Section units where the ninja died (or got stuck).
    float x = 0.0f;
  };
  /// Lets the autoplay bot cross the section with `seeds` seeds, one run after another.
  void RunBotTest(int seeds);
  const std::vector<BotRun>& botRuns() const { return m_botRuns; }

 private:
  struct Control {
    Control(std::string n, engine::Rect r, std::string l = {}, std::function<void()> a = {})
        : name(std::move(n)), rect(r), label(std::move(l)), act(std::move(a)) {}
    std::string name;
    engine::Rect rect;  // window pixels, top-left origin
    std::string label;
    std::function<void()> act;
    /// Number fields: the value shown and how to set it (typed or stepped).
    bool number = false;
    double value = 0.0;
    double step = 0.0;
    std::function<void(double)> set;
    bool on = false;  // a toggle that is on, the brush in use
    const engine::Sprite* sprite = nullptr;
  };
  enum class Mode { Edit, PickParent, AskQuit, Playing };
  enum class Drag { None, Move, Box, Pan, EndHandle };

  // Editing
  void Refresh();
  void PlaceInWorld();
  void HandleKeys();
  void HandlePointer();
  void StartDrag(engine::Vec2 mouse);
  void EndDrag(engine::Vec2 mouse);
  void ActivateControl(const Control& c);
  void CommitTyping();
  void Notify(std::string text);
  void WriteRecovery();
  void DropRecovery();
  void Place(int paletteIndex, engine::Vec2 sectionPos);
  double Snap(double v) const;
  double gridStep() const;
  int ItemAt(engine::Vec2 mouse) const;
  engine::Rect ItemScreenRect(const EditorItem& item) const;
  engine::Vec2 EndPointOf(const EditorItem& item) const;
  void SetBackdrop(int index);
  void FrameSection();
  void ApplyView();

  // Geometry
  engine::Vec2 SectionToScreen(engine::Vec2 p) const;
  engine::Vec2 ScreenToSection(engine::Vec2 mouse) const;
  bool InView(engine::Vec2 mouse) const;
  void BuildControls();
  void BuildInspector(float x, float& y, float w);
  const Control* ControlAt(engine::Vec2 mouse) const;

  // Drawing
  void DrawSection(EditorCanvas& c);
  void DrawPanels(EditorCanvas& c);
  void DrawControl(EditorCanvas& c, const Control& ctl);

  // Play-tests
  void StartPlayTest();
  void WatchPlayTest();
  /// Ends the run and shows the editor again at the view it had.
  void EndPlayTest(const std::string& message);
  std::optional<float> PlayOutcome(bool& madeIt) const;

  engine::World& m_world;
  std::string m_name;
  SectionFiles m_files;
  EditorCatalog m_catalog;
  RecycleList m_recycle;
  std::unique_ptr<EditHistory> m_history;
  std::unique_ptr<SectionEdits> m_edits;
  std::vector<EditorFault> m_faults;
  std::optional<SectionModel> m_shown;
  std::vector<std::uint8_t> m_bytes;

  std::vector<int> m_selection;
  std::vector<EditorItem> m_clipboard;
  int m_brush = -1;
  int m_gridIndex = 2;
  int m_backdrop = 0;
  int m_paletteScroll = 0;
  engine::Vec2 m_viewCentre{8.0f, 1.5f};
  float m_viewSize = 4.0f;
  Mode m_mode = Mode::Edit;
  bool m_finished = false;

  std::vector<Control> m_controls;
  std::string m_focus;
  bool m_typing = false;
  std::string m_typed;

  Drag m_drag = Drag::None;
  engine::Vec2 m_dragStart;
  engine::Vec2 m_dragNow;
  engine::Vec2 m_panViewStart;
  int m_dragItem = 0;
  bool m_middleDown = false;
  engine::Vec2 m_hover{-1.0f, -1.0f};

  std::string m_status;
  int m_statusFrames = 0;

  // The play-test in progress.
  SectionResource m_playSection;
  float m_playStartX = 0.0f;
  engine::Vec2 m_savedViewCentre;
  float m_savedViewSize = 4.0f;
  /// The game's own view (half height), which play-tests use.
  float m_gameViewSize = 1.2f;
  std::vector<BotRun> m_botRuns;
  std::string m_lastPlayResult;
};
