/*
 * Runs the editing session of one section, from loading its source to saving or leaving it. Open
 * must succeed first, as it creates the edit history the other methods read. Each Frame then
 * rebuilds the controls, lets keys and pointer change the model through m_edits, and calls
 * Refresh, which checks, exports and places the section again if the model changed. View state
 * such as zoom, selection and brush lives outside the history, so undo does not bring it back.
 * While a play test runs, Frame only watches it.
 */
#include "editor/SectionEditorApp.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "editor/EditorCanvas.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "level/SectionPlacement.h"
#include "presentation/CameraFollow.h"

namespace fs = std::filesystem;
using engine::Localization;
using engine::Rect;
using engine::Vec2;

namespace {
// The grid steps the G key goes through, 0 being off. HandleKeys wraps the index at 4, so a step
// added here needs that number changed as well.
constexpr double kGrids[] = {0.0, 0.1, 0.5, 1.0};
constexpr float kTop = 30.0f;
constexpr float kPaletteWidth = 200.0f;
constexpr float kInspectorWidth = 300.0f;
constexpr float kStatus = 26.0f;
/// A run places a section's origin at y -1; the editor shows it where a run does.
constexpr float kSectionY = -1.0f;
// Open picks a backdrop by its position in this list and SetBackdrop wraps at 6, so order and
// length must stay in step with both.
constexpr MissionType kBackdrops[] = {MissionType::Endless,      MissionType::Espionage,     MissionType::Sabotage,
                                      MissionType::Infiltration, MissionType::Assassination, MissionType::Wandering};

float ScreenW() { return static_cast<float>(engine::Screen::width()); }
float ScreenH() { return static_cast<float>(engine::Screen::height()); }
/// A touch's bottom-left pixels as the layout's top-left ones.
Vec2 TopLeft(Vec2 p) { return {p.x, ScreenH() - p.y}; }

bool Ctrl() { return engine::Input::GetKey(SDL_SCANCODE_LCTRL) || engine::Input::GetKey(SDL_SCANCODE_RCTRL); }
bool Shift() { return engine::Input::GetKey(SDL_SCANCODE_LSHIFT) || engine::Input::GetKey(SDL_SCANCODE_RSHIFT); }
bool Down(SDL_Scancode k) { return engine::Input::GetKeyDown(k); }
/// The key went down with Ctrl held (and Shift, when asked), by the modifiers held at its press:
/// a shortcut typed faster than a frame, Ctrl let go in the same frame, still counts.
bool CtrlDown(SDL_Scancode k, bool shift = false) {
  // Shift has to match exactly: Ctrl+Shift+Z does not count as Ctrl+Z too, which would undo and
  // redo on the same press.
  const unsigned m = engine::Input::ModifiersAtDown(k);
  return Down(k) && (m & engine::Input::kCtrl) && ((m & engine::Input::kShift) != 0) == shift;
}
// The keys HandleKeys looks at to notice a chord whose Ctrl is already up. A new Ctrl shortcut
// belongs here as well, or a fast press of it would be handled as a plain key.
constexpr SDL_Scancode kCtrlKeys[] = {SDL_SCANCODE_Z, SDL_SCANCODE_Y, SDL_SCANCODE_S, SDL_SCANCODE_C,
                                      SDL_SCANCODE_V, SDL_SCANCODE_D, SDL_SCANCODE_A, SDL_SCANCODE_Q};

}  // namespace

SectionEditorApp::SectionEditorApp(engine::World& world, std::string name, SectionFiles files)
    : m_world(world), m_name(std::move(name)), m_files(std::move(files)) {}

SectionEditorApp::~SectionEditorApp() {
  // The override points at a member of this object and would dangle after it. It is cleared only
  // when it is ours, so one set by someone else survives.
  if (LevelManager::nextSectionOverride == &m_playSection) LevelManager::nextSectionOverride = nullptr;
}

bool SectionEditorApp::Open(std::string& error) {
  auto opened = m_files.Open(m_name, error);
  if (!opened) return false;
  SectionModel model = opened->model;
  // A source written before it had flags: take them from the groups that draw it. They reach
  // the source with the next save; the document the game reads does not change.
  if (!model.hasFlags) {
    model.flags = EditorChecks::FlagsFromGroups(m_name);
    model.hasFlags = true;
  }
  // Made after the flags are filled in, so they belong to the state the history starts from and
  // are not a step to undo.
  m_history = std::make_unique<EditHistory>(model);
  m_history->SetOpenedOnDisk(opened->existed);
  m_edits = std::make_unique<SectionEdits>(*m_history);
  // Unsaved changes left by an editor that did not get to ask: they come back as an edit.
  std::string text, why;
  const fs::path recovery = m_files.SourcePath(m_name).string() + ".recovery";
  // A copy that is missing, unreadable or not a valid section is passed over, and the section
  // opens as it was saved.
  if (engine::ReadRegularFile(recovery, 4u << 20, text, &why) == engine::FileReadStatus::Ok) {
    std::string fault;
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    auto recovered = json.is_discarded() ? std::nullopt : SectionModel::FromSource(json, fault);
    // A copy with the same document adds no step, so opening does not report a recovery when there
    // is nothing to recover.
    if (recovered && !recovered->SameDocument(m_history->current())) {
      m_history->Commit(*recovered, "Recover");
      Notify(Localization::Format("EDITOR_RECOVERED", recovery.filename().string()));
    }
  }
  // The catalog and the recycle list have to be in place before the Refresh at the end, whose
  // checks use the list.
  m_catalog = EditorCatalog::Build();
  m_recycle = RecycleList::Load();
  if (GameManager* gm = GameManager::instance) gm->HideAllPanels();
  // An index into kBackdrops. The first matching flag wins, an end section shares the Infiltration
  // backdrop, and no mission flag leaves the Endless one.
  int backdrop = 0;
  const LevelSection& f = model.flags;
  if (f.Espionage)
    backdrop = 1;
  else if (f.Sabotage)
    backdrop = 2;
  else if (f.Infiltration || f.IsEndSection)
    backdrop = 3;
  else if (f.Assassination)
    backdrop = 4;
  else if (f.Wandering)
    backdrop = 5;
  SetBackdrop(backdrop);
  // Must be read before FrameSection changes the camera: ApplyView scales the backdrop by the
  // ratio to this size.
  if (engine::Camera* cam = engine::Camera::main()) m_gameViewSize = cam->orthographicSize();
  FrameSection();
  Refresh();
  return true;
}

// ------------------------------------------------------------------ the frame

void SectionEditorApp::Frame() {
  if (m_finished) return;
  if (m_mode == Mode::Playing) {
    WatchPlayTest();
    return;
  }
  // Set on each editing frame rather than once, so the game stands still again as soon as a play
  // test is over.
  engine::Time::timeScale = 0.0f;
  CameraFollow::SetCameraActive(false);
  // Comes before the input, because keys and clicks are looked up in m_controls.
  BuildControls();
  HandleKeys();
  // A key can start a play test or end the session. Going on would let Refresh clear and place the
  // section again in the middle of the test.
  if (m_mode == Mode::Playing || m_finished) return;
  HandlePointer();
  if (m_mode == Mode::Playing) return;
  Refresh();
  ApplyView();
  if (m_statusFrames > 0) --m_statusFrames;
}

void SectionEditorApp::Refresh() {
  // The whole model is compared with the one last shown, so a frame without an edit costs one
  // comparison and no export or respawn.
  if (m_shown && *m_shown == m_history->current()) return;
  const SectionModel& now = m_history->current();
  // Handles of items that went away (an undo of a place) leave the selection.
  std::erase_if(m_selection, [&](int uid) { return !now.FindUid(uid); });
  m_faults = EditorChecks::Run(now, m_name, m_recycle);
  auto bytes = SectionFiles::Export(now, m_name);
  // When the export fails, the last good bytes stay: the world goes on showing that state while
  // m_faults tells what is wrong with the new one.
  if (bytes) m_bytes = std::move(*bytes);
  // Runs after m_faults has been filled, since a failed placement adds its own fault to the list.
  PlaceInWorld();
  m_shown = now;
  // Happens once per changed model, not per frame, and not when an undo has led back to a clean
  // state.
  if (m_history->dirty()) WriteRecovery();
}

void SectionEditorApp::PlaceInWorld() {
  LevelManager* level = LevelManager::instance;
  // Without a level or any successful export so far, the world is left as it is.
  if (!level || m_bytes.empty()) return;
  // The old objects go first, or each edit would stack another copy of the section on the last.
  // Link follows Place because it works on the items Place has put in the list.
  level->DeSpawnAllObjects();
  std::vector<LevelItem*> items;
  const SectionPlacement::Result placed = SectionPlacement::Place(m_bytes, m_name, {0.0f, kSectionY}, items);
  SectionPlacement::Link(items);
  if (!placed.ok) m_faults.push_back({0, {}, "the section cannot be placed: see the log for the item and key"});
}

void SectionEditorApp::Notify(std::string text) {
  m_status = std::move(text);
  // 360 frames, about six seconds at 60 frames a second. Frame counts them down only while
  // editing, so the text outlasts a play test.
  m_statusFrames = 60 * 6;
}

void SectionEditorApp::WriteRecovery() {
  const std::string text = m_history->current().ToText();
  const fs::path file = m_files.SourcePath(m_name).string() + ".recovery";
  std::error_code ec;
  // The error is ignored here because a folder that could not be made shows up in the write below,
  // which is logged.
  fs::create_directories(file.parent_path(), ec);
  std::string why;
  if (!engine::AtomicFile::Write(file, file.string() + ".tmp",
                                 {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, &why))
    engine::Log::Errorf("{}: the recovery copy cannot be written: {}", file.string(), why);
}

void SectionEditorApp::DropRecovery() {
  std::error_code ec;
  // With an error_code, remove does not throw, and a copy that was not there is no failure.
  fs::remove(m_files.SourcePath(m_name).string() + ".recovery", ec);
}

bool SectionEditorApp::Save() {
  std::string error;
  const bool ok = m_files.Save(m_history->current(), m_name, error);
  if (ok) {
    // The history is marked and the recovery copy dropped only after the files are written. A
    // failed save keeps both the unsaved state and the copy.
    m_history->MarkSaved();
    DropRecovery();
    Notify(Localization::Format("EDITOR_SAVED", m_files.SourcePath(m_name).filename().string()));
  } else {
    engine::Log::Error(error);
    Notify(Localization::Format("EDITOR_SAVE_FAILED", error));
  }
  return ok;
}

bool SectionEditorApp::RequestQuit() {
  // A running play test is ended first. The result says whether the editor may close now; with
  // unsaved changes it is false and the question stays open until a control or Escape answers it.
  if (m_mode == Mode::Playing) EndPlayTest(Localization::Get("EDITOR_PLAYTEST_LEFT"));
  if (!m_history->dirty()) {
    m_finished = true;
    return true;
  }
  m_mode = Mode::AskQuit;
  // Rebuilt at once so that m_controls fits the question before the next frame.
  BuildControls();
  return false;
}

// ------------------------------------------------------------------ view

double SectionEditorApp::gridStep() const { return kGrids[m_gridIndex]; }

double SectionEditorApp::Snap(double v) const {
  const double g = gridStep();
  // Off still rounds to a hundredth, so the source keeps numbers a person can read.
  const double step = g > 0.0 ? g : 0.01;
  // With a step of 0.5, 1.3 is 2.6 steps, rounds to 3 and gives 1.5.
  const double snapped = std::round(v / step) * step;
  return snapped == 0.0 ? 0.0 : snapped;  // a source never says -0
}

void SectionEditorApp::ApplyView() {
  if (engine::Camera* cam = engine::Camera::main()) {
    cam->SetOrthographicSize(m_viewSize);
    cam->transform().SetPosition(m_viewCentre);
    // The backdrop hangs under the camera, made for the game's view: it grows with the zoom.
    const float k = m_viewSize / std::max(0.1f, m_gameViewSize);
    cam->transform().SetLocalScale({k, k});
  }
}

void SectionEditorApp::FrameSection() {
  const float width = static_cast<float>(m_history->current().width);
  // The width left between the two panels, held at 200 or more so that a narrow window cannot make
  // the division below blow up or turn negative.
  const float viewW = std::max(200.0f, ScreenW() - kPaletteWidth - kInspectorWidth);
  const float aspect = ScreenW() / std::max(1.0f, ScreenH());
  // Half height so that the section and a margin fill the view between the panels.
  const float halfW = (width + 1.0f) * 0.5f * ScreenW() / viewW;
  m_viewSize = std::clamp(halfW / aspect, 2.0f, 40.0f);
  const float pixelsPerUnit = ScreenH() / (2.0f * m_viewSize);
  // The inspector is 100 pixels wider than the palette, so the free area's middle lies 50 pixels
  // left of the window's. Moving the camera right by that much, 0.5 units at 100 pixels per unit,
  // centres the section there.
  const float shift = (kInspectorWidth - kPaletteWidth) * 0.5f / pixelsPerUnit;
  // Puts the section's zero height at 0.45 of the half height above the bottom edge, leaving most
  // of the view for what stands above it.
  m_viewCentre = {width * 0.5f + shift, kSectionY + m_viewSize * 0.55f};
  ApplyView();
}

void SectionEditorApp::SetBackdrop(int index) {
  // The second remainder handles negatives, for which % alone gives a negative result: -1 becomes
  // 5 and 6 becomes 0.
  m_backdrop = (index % 6 + 6) % 6;
  if (GameManager* gm = GameManager::instance) gm->SetBackground(kBackdrops[m_backdrop]);
}

Vec2 SectionEditorApp::SectionToScreen(Vec2 p) const {
  const float k = ScreenH() / (2.0f * m_viewSize);
  const Vec2 world{p.x, p.y + kSectionY};
  // The vertical term is subtracted because section heights grow upwards and window pixels
  // downwards.
  return {(world.x - m_viewCentre.x) * k + ScreenW() * 0.5f, ScreenH() * 0.5f - (world.y - m_viewCentre.y) * k};
}

Vec2 SectionEditorApp::ScreenToSection(Vec2 m) const {
  const float k = ScreenH() / (2.0f * m_viewSize);
  // The exact inverse of SectionToScreen. Change the two together, or clicks land beside what is
  // drawn.
  return {(m.x - ScreenW() * 0.5f) / k + m_viewCentre.x, (ScreenH() * 0.5f - m.y) / k + m_viewCentre.y - kSectionY};
}

bool SectionEditorApp::InView(Vec2 m) const {
  // The left and top edges belong to the view, the right and bottom ones to the panel and status
  // bar.
  return m.x >= kPaletteWidth && m.x < ScreenW() - kInspectorWidth && m.y >= kTop && m.y < ScreenH() - kStatus;
}

Rect SectionEditorApp::ItemScreenRect(const EditorItem& item) const {
  Rect b{-0.15f, -0.15f, 0.3f, 0.3f};
  if (const PaletteEntry* e = m_catalog.Find(item.prefab)) b = e->bounds;
  // The top-left corner on screen comes from the upper edge of the bounds, hence the added height;
  // the second point is the lower right one.
  const Vec2 a = SectionToScreen({static_cast<float>(item.x) + b.x, static_cast<float>(item.y) + b.y + b.h});
  const Vec2 z = SectionToScreen({static_cast<float>(item.x) + b.x + b.w, static_cast<float>(item.y) + b.y});
  Rect r{a.x, a.y, z.x - a.x, z.y - a.y};
  // Tiny markers stay clickable.
  if (r.w < 12) r = {r.x + r.w * 0.5f - 6, r.y, 12, r.h};
  // Grows about the middle: a box 4 high at y 100 becomes 12 high at y 96.
  if (r.h < 12) r = {r.x, r.y + r.h * 0.5f - 6, r.w, 12};
  return r;
}

int SectionEditorApp::ItemAt(Vec2 m) const {
  // The smallest item under the pointer wins, so a coin on a platform can be picked.
  int best = 0;
  float bestArea = 0.0f;
  for (const EditorItem& i : m_history->current().items) {
    const Rect r = ItemScreenRect(i);
    if (!r.Contains(m)) continue;
    const float area = r.w * r.h;
    // A uid of 0 means no hit yet, so the first match is taken whatever its size. At equal areas
    // the earlier item stays.
    if (!best || area < bestArea) {
      best = i.uid;
      bestArea = area;
    }
  }
  return best;
}

Vec2 SectionEditorApp::EndPointOf(const EditorItem& item) const {
  Vec2 end;
  if (const PaletteEntry* e = m_catalog.Find(item.prefab)) end = e->defaultEnd;
  // Each axis is overridden on its own: an item with only endx takes its vertical offset from the
  // template. The result is in section units, as the offsets are added to the item's position.
  if (auto x = item.fields.find("endx"); x != item.fields.end() && x->is_number()) end.x = x->get<float>();
  if (auto y = item.fields.find("endy"); y != item.fields.end() && y->is_number()) end.y = y->get<float>();
  return {static_cast<float>(item.x) + end.x, static_cast<float>(item.y) + end.y};
}

// ------------------------------------------------------------------ edits from input

void SectionEditorApp::Place(int paletteIndex, Vec2 p) {
  if (paletteIndex < 0 || paletteIndex >= static_cast<int>(m_catalog.entries().size())) return;
  // A uid of 0 means nothing was placed, and the selection then stays as it was.
  const int uid = m_edits->Place(m_catalog.entries()[static_cast<size_t>(paletteIndex)].prefab, Snap(p.x), Snap(p.y));
  if (uid) m_selection = {uid};
}

void SectionEditorApp::ActivateControl(const Control& c) {
  m_focus = c.name;
  // A number control opens an empty entry instead of acting; its value changes only when
  // CommitTyping accepts the text.
  if (c.number) {
    m_typing = true;
    m_typed.clear();
    return;
  }
  m_typing = false;
  if (c.act) c.act();
}

void SectionEditorApp::CommitTyping() {
  m_typing = false;
  // The control is found again by name, because the list has been rebuilt since the typing began.
  for (const Control& c : m_controls)
    if (c.name == m_focus && c.number && c.set && !m_typed.empty()) {
      char* end = nullptr;
      const double v = std::strtod(m_typed.c_str(), &end);
      // The whole text has to be a number: "1-2" stops at the minus and is dropped. Rejected or
      // empty text leaves the value alone.
      if (end && *end == '\0' && std::isfinite(v)) c.set(v);
    }
  m_typed.clear();
}

void SectionEditorApp::HandleKeys() {
  if (m_mode == Mode::AskQuit) {
    if (Down(SDL_SCANCODE_ESCAPE)) m_mode = Mode::Edit;
    return;
  }
  // While a number is typed, keys go no further than this block. Otherwise Backspace would also
  // delete the selected items, and the minus would zoom.
  if (m_typing) {
    static const std::pair<SDL_Scancode, char> digits[] = {
        {SDL_SCANCODE_0, '0'},         {SDL_SCANCODE_1, '1'},     {SDL_SCANCODE_2, '2'},
        {SDL_SCANCODE_3, '3'},         {SDL_SCANCODE_4, '4'},     {SDL_SCANCODE_5, '5'},
        {SDL_SCANCODE_6, '6'},         {SDL_SCANCODE_7, '7'},     {SDL_SCANCODE_8, '8'},
        {SDL_SCANCODE_9, '9'},         {SDL_SCANCODE_KP_0, '0'},  {SDL_SCANCODE_KP_1, '1'},
        {SDL_SCANCODE_KP_2, '2'},      {SDL_SCANCODE_KP_3, '3'},  {SDL_SCANCODE_KP_4, '4'},
        {SDL_SCANCODE_KP_5, '5'},      {SDL_SCANCODE_KP_6, '6'},  {SDL_SCANCODE_KP_7, '7'},
        {SDL_SCANCODE_KP_8, '8'},      {SDL_SCANCODE_KP_9, '9'},  {SDL_SCANCODE_PERIOD, '.'},
        {SDL_SCANCODE_KP_PERIOD, '.'}, {SDL_SCANCODE_MINUS, '-'}, {SDL_SCANCODE_KP_MINUS, '-'}};
    for (const auto& [key, ch] : digits)
      if (Down(key) && m_typed.size() < 16) m_typed += ch;
    if (Down(SDL_SCANCODE_BACKSPACE) && !m_typed.empty()) m_typed.pop_back();
    if (Down(SDL_SCANCODE_RETURN) || Down(SDL_SCANCODE_KP_ENTER) || Down(SDL_SCANCODE_TAB)) CommitTyping();
    if (Down(SDL_SCANCODE_ESCAPE)) {
      m_typing = false;
      m_typed.clear();
    }
    return;
  }
  // A copy, since the shortcuts below replace m_selection while later lines still need it as it
  // stood at the start of the frame.
  const std::vector<int> sel = m_selection;
  const bool chord = std::any_of(std::begin(kCtrlKeys), std::end(kCtrlKeys),
                                 [](SDL_Scancode k) { return CtrlDown(k) || CtrlDown(k, true); });
  // Ctrl held swallows the plain keys, so Ctrl+G does not change the grid. The chord test also
  // lets in a shortcut whose Ctrl is already up.
  if (Ctrl() || chord) {
    if (CtrlDown(SDL_SCANCODE_Z)) {
      if (!m_edits->Undo()) Notify(Localization::Get("EDITOR_UNDO_NOTHING"));
    }
    if (CtrlDown(SDL_SCANCODE_Z, true) || CtrlDown(SDL_SCANCODE_Y) || CtrlDown(SDL_SCANCODE_Y, true)) m_edits->Redo();
    if (CtrlDown(SDL_SCANCODE_S)) Save();
    if (CtrlDown(SDL_SCANCODE_C)) m_clipboard = m_edits->Copy(sel);
    // The new items become the selection, so they can be moved or deleted straight away.
    if (CtrlDown(SDL_SCANCODE_V) && !m_clipboard.empty()) m_selection = m_edits->Insert(m_clipboard, 1.0, 0.0, "Paste");
    if (CtrlDown(SDL_SCANCODE_D)) m_selection = m_edits->Duplicate(sel, 1.0, 0.0);
    if (CtrlDown(SDL_SCANCODE_A)) {
      m_selection.clear();
      for (const EditorItem& i : m_history->current().items) m_selection.push_back(i.uid);
    }
    if (CtrlDown(SDL_SCANCODE_Q) && RequestQuit()) return;
    return;
  }
  if (Down(SDL_SCANCODE_F5)) return StartPlayTest();
  if (Down(SDL_SCANCODE_F6)) return RunBotTest(5);
  if (Down(SDL_SCANCODE_G)) m_gridIndex = (m_gridIndex + 1) % 4;
  if (Down(SDL_SCANCODE_B)) SetBackdrop(m_backdrop + 1);
  if (Down(SDL_SCANCODE_HOME)) FrameSection();
  if (Down(SDL_SCANCODE_DELETE) || Down(SDL_SCANCODE_BACKSPACE)) m_edits->Delete(sel);
  // Only switches the mode; the next press in the view chooses the parent, in StartDrag.
  if (Down(SDL_SCANCODE_P) && sel.size() == 1) m_mode = Mode::PickParent;
  if (Down(SDL_SCANCODE_U) && sel.size() == 1) m_edits->Link(sel[0], 0);
  if (Down(SDL_SCANCODE_RIGHTBRACKET) || Down(SDL_SCANCODE_LEFTBRACKET)) {
    const int n = static_cast<int>(m_catalog.entries().size());
    // Adding n - 1 steps back without going below zero: with 5 entries, 0 + 4 is the last one.
    // From no brush, the right bracket gives -1 + 1, the first entry.
    if (n > 0) m_brush = ((m_brush < 0 ? -1 : m_brush) + (Down(SDL_SCANCODE_RIGHTBRACKET) ? 1 : n - 1)) % n;
    if (m_brush >= 0) m_paletteScroll = std::max(0, m_brush - 3);
  }
  // A focused control takes Return before the brush does, so placing at the middle of the view
  // needs the focus cleared.
  if ((Down(SDL_SCANCODE_RETURN) || Down(SDL_SCANCODE_SPACE)) && !m_focus.empty()) {
    for (const Control& c : m_controls)
      if (c.name == m_focus) {
        ActivateControl(c);
        break;
      }
  } else if ((Down(SDL_SCANCODE_RETURN) || Down(SDL_SCANCODE_KP_ENTER)) && m_brush >= 0) {
    // The brush at the middle of the view.
    Place(m_brush, ScreenToSection({(kPaletteWidth + ScreenW() - kInspectorWidth) * 0.5f, ScreenH() * 0.5f}));
  }
  if (Down(SDL_SCANCODE_TAB) && !m_controls.empty()) {
    // Without a focused control this stays -1, from which Tab goes to the first control and
    // Shift+Tab to the last.
    int at = -1;
    for (size_t i = 0; i < m_controls.size(); ++i)
      if (m_controls[i].name == m_focus) at = static_cast<int>(i);
    const int n = static_cast<int>(m_controls.size());
    at = Shift() ? (at <= 0 ? n - 1 : at - 1) : (at + 1) % n;
    m_focus = m_controls[static_cast<size_t>(at)].name;
  }
  // Each press undoes one thing only, in this order: picking a parent, the focus, the brush, the
  // selection.
  if (Down(SDL_SCANCODE_ESCAPE)) {
    if (m_mode == Mode::PickParent)
      m_mode = Mode::Edit;
    else if (!m_focus.empty())
      m_focus.clear();
    else if (m_brush >= 0)
      m_brush = -1;
    else
      m_selection.clear();
  }
  // Zoom, pan, nudge.
  if (Down(SDL_SCANCODE_EQUALS) || Down(SDL_SCANCODE_KP_PLUS)) m_viewSize = std::max(1.0f, m_viewSize / 1.25f);
  if (Down(SDL_SCANCODE_MINUS) || Down(SDL_SCANCODE_KP_MINUS)) m_viewSize = std::min(40.0f, m_viewSize * 1.25f);
  if (Down(SDL_SCANCODE_PAGEDOWN)) m_paletteScroll += 5;
  if (Down(SDL_SCANCODE_PAGEUP)) m_paletteScroll = std::max(0, m_paletteScroll - 5);
  // With the grid off, the arrows still need a step to move by.
  const double step = gridStep() > 0.0 ? gridStep() : 0.1;
  const std::pair<SDL_Scancode, Vec2> arrows[] = {{SDL_SCANCODE_LEFT, {-1, 0}},
                                                  {SDL_SCANCODE_RIGHT, {1, 0}},
                                                  {SDL_SCANCODE_UP, {0, 1}},
                                                  {SDL_SCANCODE_DOWN, {0, -1}}};
  for (const auto& [key, d] : arrows) {
    if (!Down(key)) continue;
    const Control* focused = nullptr;
    for (const Control& c : m_controls)
      if (c.name == m_focus) focused = &c;
    // Up and down change a focused number first. Failing that, the arrows move the selection, and
    // with Shift held or nothing selected they pan the view by a fifth of its half height.
    if (focused && focused->number && focused->set && d.y != 0)
      focused->set(focused->value + d.y * focused->step);
    else if (!sel.empty() && !Shift())
      m_edits->Move(sel, d.x * step, d.y * step);
    else
      m_viewCentre = m_viewCentre + Vec2{d.x, d.y} * (m_viewSize * 0.2f);
  }
}

const SectionEditorApp::Control* SectionEditorApp::ControlAt(Vec2 m) const {
  // Searched from the end, so where two controls overlap the one built later gets the click.
  for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it)
    if (it->rect.Contains(m)) return &*it;
  return nullptr;
}

void SectionEditorApp::HandlePointer() {
  if (engine::Input::touchCount() == 0) return;
  const engine::Touch& t = engine::Input::GetTouch(0);
  const Vec2 m = TopLeft(t.position);
  m_hover = m;
  if (t.phase == engine::TouchPhase::Began) {
    // Typed text is committed before the click takes effect, because ActivateControl would clear
    // it.
    if (m_typing) CommitTyping();
    if (const Control* c = ControlAt(m)) {
      ActivateControl(*c);
      return;
    }
    // While the quit question is open, a press beside its controls must not reach the section.
    if (m_mode == Mode::AskQuit) return;
    m_focus.clear();
    // A press on a panel or the status bar clears the focus but starts no drag, so it cannot place
    // or select items hidden behind it.
    if (InView(m)) StartDrag(m);
  } else if (t.phase == engine::TouchPhase::Moved || t.phase == engine::TouchPhase::Stationary) {
    m_dragNow = m;
    if (m_drag == Drag::Pan) {
      const float k = ScreenH() / (2.0f * m_viewSize);
      // Measured from where the drag began, so no rounding builds up over frames. At 50 pixels per
      // unit, dragging 100 pixels right moves the camera 2 units left, and the section follows the
      // pointer.
      m_viewCentre = m_panViewStart + Vec2{-(m.x - m_dragStart.x) / k, (m.y - m_dragStart.y) / k};
    }
  } else {
    EndDrag(m);
  }
}

void SectionEditorApp::StartDrag(Vec2 m) {
  m_dragStart = m_dragNow = m;
  // Asked first, so holding Space pans even when the press is on an item or its end point.
  if (engine::Input::GetKey(SDL_SCANCODE_SPACE)) {
    m_drag = Drag::Pan;
    m_panViewStart = m_viewCentre;
    return;
  }
  const int under = ItemAt(m);
  if (m_mode == Mode::PickParent) {
    // One press ends the picking, whether or not it hits an item. A miss changes nothing and shows
    // no message.
    m_mode = Mode::Edit;
    if (under && m_selection.size() == 1 && !m_edits->Link(m_selection[0], under))
      Notify(Localization::Get("EDITOR_LINK_REFUSED"));
    return;
  }
  // The end point handle of the selected mover.
  if (m_selection.size() == 1)
    if (const EditorItem* i = m_history->current().FindUid(m_selection[0])) {
      const PaletteEntry* e = m_catalog.Find(i->prefab);
      const Vec2 h = SectionToScreen(EndPointOf(*i));
      // The handle answers within 8 pixels each way, and before the items, so it can be taken when
      // it lies over another one.
      if (e && e->hasEndPoint && std::abs(h.x - m.x) <= 8 && std::abs(h.y - m.y) <= 8) {
        m_drag = Drag::EndHandle;
        m_dragItem = i->uid;
        return;
      }
    }
  if (under) {
    const bool selected = std::find(m_selection.begin(), m_selection.end(), under) != m_selection.end();
    // Shift adds or removes the item without starting a drag, so building a selection does not
    // shift what is already in it.
    if (Shift()) {
      if (selected)
        std::erase(m_selection, under);
      else
        m_selection.push_back(under);
      m_drag = Drag::None;
      return;
    }
    // Pressing an item that is already selected keeps the whole group, which is how several are
    // dragged together.
    if (!selected) m_selection = {under};
    m_drag = Drag::Move;
    m_dragItem = under;
    return;
  }
  // Reached only when no item is under the pointer; with a brush in hand, pressing an existing
  // item still selects it.
  if (m_brush >= 0) {
    Place(m_brush, ScreenToSection(m));
    m_drag = Drag::None;
    return;
  }
  // Holding Shift keeps the selection, and the box then adds to it.
  if (!Shift()) m_selection.clear();
  m_drag = Drag::Box;
}

void SectionEditorApp::EndDrag(Vec2 m) {
  const Drag drag = m_drag;
  // Cleared before the early returns below, so none of them can leave a drag running.
  m_drag = Drag::None;
  const SectionModel& model = m_history->current();
  if (drag == Drag::Move) {
    const EditorItem* lead = model.FindUid(m_dragItem);
    if (!lead) return;
    // With a grid of 0.5, an item at 1.2 dragged by 0.6 lands on 2.0, a shift of 0.8; another
    // selected one at 3.1 goes to 3.9.
    const Vec2 a = ScreenToSection(m_dragStart), b = ScreenToSection(m);
    // The item taken lands on the grid; the others keep their distance to it.
    const double dx = Snap(lead->x + (b.x - a.x)) - lead->x;
    const double dy = Snap(lead->y + (b.y - a.y)) - lead->y;
    // Less than 3 pixels of movement is a click. Without this test, selecting an item that stands
    // off the grid would snap it.
    if (std::abs(m.x - m_dragStart.x) + std::abs(m.y - m_dragStart.y) >= 3) m_edits->Move(m_selection, dx, dy);
  } else if (drag == Drag::EndHandle) {
    const EditorItem* i = model.FindUid(m_dragItem);
    if (!i) return;
    const Vec2 p = ScreenToSection(m);
    // Both offsets go in through one SetFields call, measured from the item as EndPointOf reads
    // them.
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    fields["endx"] = Snap(p.x - i->x);
    fields["endy"] = Snap(p.y - i->y);
    m_edits->SetFields(i->uid, fields);
  } else if (drag == Drag::Box) {
    const Rect box{std::min(m.x, m_dragStart.x), std::min(m.y, m_dragStart.y), std::abs(m.x - m_dragStart.x),
                   std::abs(m.y - m_dragStart.y)};
    // A box under 3 pixels both ways is a click on empty ground and selects nothing.
    if (box.w < 3 && box.h < 3) return;
    for (const EditorItem& i : model.items) {
      const Rect r = ItemScreenRect(i);
      // Touching is enough, the item need not lie inside. Items already selected are skipped, so a
      // uid is not listed twice.
      const bool overlaps = r.x < box.x + box.w && r.x + r.w > box.x && r.y < box.y + box.h && r.y + r.h > box.y;
      if (overlaps && std::find(m_selection.begin(), m_selection.end(), i.uid) == m_selection.end())
        m_selection.push_back(i.uid);
    }
  }
}

void SectionEditorApp::OnSdlEvent(const SDL_Event& e) {
  if (m_mode == Mode::Playing) return;
  if (e.type == SDL_MOUSEMOTION) {
    // Followed here as well because HandlePointer sees the pointer only while a touch is down, and
    // the wheel needs its place at other times.
    m_hover = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
    if (m_middleDown) {
      const float k = ScreenH() / (2.0f * m_viewSize);
      m_viewCentre = m_panViewStart + Vec2{-(m_hover.x - m_dragStart.x) / k, (m_hover.y - m_dragStart.y) / k};
    }
  } else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_MIDDLE) {
    m_middleDown = true;
    m_dragStart = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
    m_panViewStart = m_viewCentre;
  } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_MIDDLE) {
    m_middleDown = false;
  } else if (e.type == SDL_MOUSEWHEEL && e.wheel.y != 0) {
    // Over the palette the wheel scrolls the list, and returning here keeps the same notch from
    // zooming too.
    if (m_hover.x < kPaletteWidth) {
      m_paletteScroll = std::max(0, m_paletteScroll - e.wheel.y * 2);
      return;
    }
    // Zoom about the point under the pointer.
    const Vec2 before = ScreenToSection(m_hover);
    m_viewSize = std::clamp(m_viewSize * (e.wheel.y > 0 ? 0.8f : 1.25f), 1.0f, 40.0f);
    const Vec2 after = ScreenToSection(m_hover);
    // Gives back the shift the zoom caused. A point 2 units from the centre at size 10 would be
    // 1.6 away at size 8, so the centre moves 0.4 towards it.
    m_viewCentre = m_viewCentre + (before - after);
  }
}

std::vector<std::string> SectionEditorApp::PanelTexts() const {
  std::vector<std::string> texts;
  for (const Control& c : m_controls)
    if (!c.label.empty()) texts.push_back(c.label);
  return texts;
}

std::optional<Vec2> SectionEditorApp::ScreenCentreOf(std::string_view name) {
  // A palette entry scrolled out of sight has no control to find, so the list is scrolled to it
  // and rebuilt. The call can therefore change the palette's scroll position.
  if (name.substr(0, 8) == "palette/" && m_mode == Mode::Edit) {
    const auto& entries = m_catalog.entries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].prefab == name.substr(8)) {
        const bool shown =
            std::any_of(m_controls.begin(), m_controls.end(), [&](const Control& c) { return c.name == name; });
        if (!shown) {
          m_paletteScroll = static_cast<int>(i);
          BuildControls();
        }
      }
  }
  for (const Control& c : m_controls)
    if (c.name == name) {
      const Vec2 centre = c.rect.Center();
      // Turned back into bottom-left pixels, the form in which touches arrive and which TopLeft
      // undoes.
      return Vec2{centre.x, ScreenH() - centre.y};
    }
  if (name.substr(0, 5) == "item/") {
    // "item/INDEX": the item at that index of the section, for scripts that pick items.
    const std::string index(name.substr(5));
    char* end = nullptr;
    const long i = std::strtol(index.c_str(), &end, 10);
    const auto& items = m_history->current().items;
    // The index must be a whole number within the list; anything else falls through to no result.
    if (end && *end == '\0' && i >= 0 && i < static_cast<long>(items.size())) {
      const Vec2 centre = ItemScreenRect(items[static_cast<size_t>(i)]).Center();
      return Vec2{centre.x, ScreenH() - centre.y};
    }
  }
  return std::nullopt;
}

nlohmann::json SectionEditorApp::Report() const {
  nlohmann::json faults = nlohmann::json::array();
  const SectionModel& m = m_history->current();
  for (const EditorFault& f : m_faults) {
    // A fault of the section as a whole is reported as item -1.
    const int index = m.IndexOfUid(f.uid);
    faults.push_back({{"item", f.uid ? index : -1}, {"message", f.message}});
  }
  nlohmann::json bots = nlohmann::json::array();
  for (const BotRun& r : m_botRuns) bots.push_back({{"seed", r.seed}, {"madeIt", r.madeIt}, {"x", r.x}});
  nlohmann::json selection = nlohmann::json::array();
  // Handles are written as indices, the same numbers ScreenCentreOf accepts after "item/".
  for (int uid : m_selection) selection.push_back(m.IndexOfUid(uid));
  return {{"section", m_name},
          {"items", m.items.size()},
          {"width", m.width},
          {"dirty", m_history->dirty()},
          {"history", m_history->size()},
          {"selection", selection},
          {"faults", faults},
          {"botRuns", bots},
          {"playResult", m_lastPlayResult},
          {"grid", gridStep()},
          {"finished", m_finished}};
}
