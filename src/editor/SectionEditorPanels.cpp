// The section editor's controls and drawing: the palette, the tool bar, the inspector, the
// checker's list, the question on leaving, and the section's frame, items and handles.
#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "editor/EditorCanvas.h"
#include "editor/EditorChecks.h"
#include "editor/SectionEditorApp.h"
#include "engine/platform/Localization.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"

using engine::Color;
using engine::Localization;
using engine::Rect;
using engine::Vec2;

namespace {
// Window pixels from here on, shared by the code that places the controls, paints the panels and
// clips the grid and the fault box to the view between them, so a changed size moves all of these
// together.
constexpr float kTop = 30.0f;
constexpr float kPaletteWidth = 200.0f;
constexpr float kInspectorWidth = 300.0f;
constexpr float kStatus = 26.0f;
constexpr float kRow = 24.0f;
constexpr float kPaletteRow = 34.0f;
constexpr Color kPanel{0.07f, 0.06f, 0.09f, 0.9f};
constexpr Color kButton{0.22f, 0.2f, 0.26f, 1.0f};
constexpr Color kButtonOn{0.55f, 0.38f, 0.12f, 1.0f};
constexpr Color kText{0.95f, 0.93f, 0.88f, 1.0f};
constexpr Color kDim{0.65f, 0.63f, 0.6f, 1.0f};
constexpr Color kGold{1.0f, 0.8f, 0.3f, 1.0f};
constexpr Color kFault{1.0f, 0.3f, 0.28f, 1.0f};
constexpr Color kGood{0.45f, 0.9f, 0.45f, 1.0f};
// BuildInspector indexes this with m_backdrop unchecked, so the index must stay within 0 to 5. The
// backdrop button passes m_backdrop + 1, which is 6 after "Forest", and does not wrap it itself.
constexpr const char* kBackdropNames[] = {"Temple", "Bamboo", "Fuji", "Gardens", "Village", "Forest"};

float ScreenW() { return static_cast<float>(engine::Screen::width()); }
float ScreenH() { return static_cast<float>(engine::Screen::height()); }
// Rounds to thousandths before printing, so 0.30000000000000004 shows as "0.3" and 2.0004 as "2".
// The result is for display; the number fields keep the unrounded value beside it.
std::string Number(double v) {
  const double r = std::round(v * 1000.0) / 1000.0;
  return fmt::format("{:g}", r == 0.0 ? 0.0 : r);  // never "-0"
}

/// Words wrapped to lines of at most `chars` characters (a longer word stands alone).
std::string Wrap(const std::string& text, size_t chars) {
  // Only spaces separate words, and lengths count bytes, so a letter of several UTF-8 bytes uses
  // up more of the limit. With a limit of 10, "one two three" gives "one two", then "three", as 7
  // + 1 + 5 exceeds 10.
  std::string out, line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // The 1 is the joining space. Without the test for an empty line, an overlong first word would
    // put a blank line before itself.
    if (!line.empty() && line.size() + 1 + word.size() > chars) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    // After the last word end is text.size(), so start passes the size and the loop stops; the
    // unfinished line is added on return.
    start = end + 1;
  }
  return out + line;
}

// Turns a panel width into a character limit for Wrap: the inspector's 284 pixels give 284 / 6.2,
// so 45 characters. Raising the text size in Lines calls for a larger value here and in
// kFaultLine.
constexpr float kFaultChar = 6.2f;  // the average width of a character of the fault texts
constexpr float kFaultLine = 14.0f;

/// Lines of text ("\n" between them) at the fault texts' size, from (x, y) down.
void Lines(EditorCanvas& c, float x, float y, const std::string& text, Color col) {
  size_t start = 0;
  // The loop draws the lines that end in a break and steps y with each; what follows the last
  // break is drawn after it, so text without a break still appears.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1, y += kFaultLine)
    c.Text(x, y, text.substr(start, end - start), 11, col);
  c.Text(x, y, text.substr(start), 11, col);
}

/// A dotted line between two points (the parent links, the mover's path).
void Dots(EditorCanvas& c, Vec2 a, Vec2 b, Color col) {
  const float len = std::hypot(b.x - a.x, b.y - a.y);
  // One gap per 6 pixels or so: a 60 pixel line has 10 gaps and 11 dots. The minimum of 1 avoids
  // dividing by zero when both points coincide.
  const int n = std::max(1, static_cast<int>(len / 6.0f));
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    c.Fill({a.x + (b.x - a.x) * t - 1.5f, a.y + (b.y - a.y) * t - 1.5f, 3, 3}, col);
  }
}
}  // namespace

// Throws the old list away and builds a new one from the current state. Labels, rectangles and lit
// toggles are therefore snapshots, which DrawPanels paints as they stand, and the actions capture
// uids and indexes by value because they outlive this call.
void SectionEditorApp::BuildControls() {
  m_controls.clear();
  const float w = ScreenW(), h = ScreenH();
  if (m_mode == Mode::AskQuit) {
    // Three 200 pixel buttons with gaps of 10 take 620 pixels, centred; this leaves 20 on either
    // side inside the 660 pixel box that DrawPanels paints, so the two sets of numbers must change
    // together.
    const float bw = 200, bx = w * 0.5f - bw * 1.5f - 10, by = h * 0.5f + 10;
    m_controls.push_back({"ask/save", {bx, by, bw, 30}, Localization::Get("EDITOR_ASK_SAVE"), [this] {
                            // The editor finishes only when the save succeeds. After a failed one
                            // it goes back to editing with the changes still in memory.
                            if (Save())
                              m_finished = true;
                            else
                              m_mode = Mode::Edit;
                          }});
    m_controls.push_back({"ask/discard", {bx + bw + 10, by, bw, 30}, Localization::Get("EDITOR_ASK_DISCARD"), [this] {
                            // Leaving on purpose: the recovery copy goes too.
                            DropRecovery();
                            m_finished = true;
                          }});
    m_controls.push_back(
        {"ask/cancel", {bx + 2 * (bw + 10), by, bw, 30}, Localization::Get("EDITOR_ASK_CANCEL"), [this] {
           m_mode = Mode::Edit;
         }});
    // While the question stands, the three answers are the whole list, so no tool, palette entry
    // or field is there to be activated.
    return;
  }
  // Tool bar.
  float x = kPaletteWidth + 6;
  // Captures x by reference and moves it on, so the order of the calls below is the order on the
  // bar. The width is estimated from the label: 4 characters take the minimum of 60 pixels, 10
  // take 86.
  auto tool = [&](const char* name, const std::string& label, std::function<void()> act, bool on = false) {
    const float bw = std::max(60.0f, static_cast<float>(label.size()) * 7.2f + 14.0f);
    Control c{name, {x, 3, bw, kTop - 6}, label, std::move(act)};
    c.on = on;
    m_controls.push_back(std::move(c));
    x += bw + 4;
  };
  tool("tool/save", Localization::Get("EDITOR_SAVE"), [this] { Save(); });
  tool("tool/undo", Localization::Get("EDITOR_UNDO"), [this] { m_edits->Undo(); });
  tool("tool/redo", Localization::Get("EDITOR_REDO"), [this] { m_edits->Redo(); });
  tool("tool/play", Localization::Get("EDITOR_PLAY"), [this] { StartPlayTest(); });
  tool("tool/bot", Localization::Get("EDITOR_BOT"), [this] { RunBotTest(5); });
  // A step of zero or less means that the grid is off; the button cycles through four settings,
  // index 0 to 3.
  const std::string grid = gridStep() > 0.0 ? Number(gridStep()) : Localization::Get("EDITOR_GRID_OFF");
  tool("tool/grid", Localization::Format("EDITOR_GRID", grid), [this] { m_gridIndex = (m_gridIndex + 1) % 4; });

  // Palette.
  const auto& entries = m_catalog.entries();
  // A window 720 pixels high leaves 640 for entries, so 18 whole rows. A very low window still
  // gets one.
  const int rows = std::max(1, static_cast<int>((h - kStatus - kTop - 24) / kPaletteRow));
  // The last row can't scroll above the bottom of the list: 40 entries in 18 rows stop at 22. The
  // inner maximum keeps the upper bound from going below 0 when all entries fit, which std::clamp
  // does not allow.
  m_paletteScroll = std::clamp(m_paletteScroll, 0, std::max(0, static_cast<int>(entries.size()) - rows));
  for (int r = 0; r < rows && m_paletteScroll + r < static_cast<int>(entries.size()); ++r) {
    const int i = m_paletteScroll + r;
    const PaletteEntry& e = entries[static_cast<size_t>(i)];
    // Clicking the entry already in use puts the brush away (-1). The action holds the entry's
    // index in the catalog, not its row, so scrolling does not change its meaning.
    Control c{"palette/" + e.prefab,
              {4, kTop + 24 + r * kPaletteRow, kPaletteWidth - 8, kPaletteRow - 2},
              e.prefab,
              [this, i] { m_brush = m_brush == i ? -1 : i; }};
    c.on = m_brush == i;
    c.sprite = e.sprite;
    m_controls.push_back(std::move(c));
  }

  // Inspector.
  float y = kTop + 6;
  BuildInspector(w - kInspectorWidth + 8, y, kInspectorWidth - 16);
}

// Lays rows out from y downwards and leaves y below the last one. The section comes first, then
// the selected item, and the faults get whatever height remains, so a row added higher up leaves
// less room for them.
void SectionEditorApp::BuildInspector(float x, float& y, float w) {
  const SectionModel& m = m_history->current();
  // A control with an empty name is a plain caption: it has no action, and DrawControl draws it as
  // dim text without a button.
  auto header = [&](const std::string& text) {
    m_controls.push_back({"", {x, y, w, kRow}, text});
    y += kRow;
  };
  // One row of label, minus, field and plus. The setter takes the new absolute value, and the two
  // buttons work it out from the value at build time, so the list has to be rebuilt before a
  // second step counts from the first one's result.
  auto number = [&](const std::string& name, const std::string& label, double value, double step,
                    std::function<void(double)> set) {
    m_controls.push_back({"", {x, y, w * 0.42f, kRow - 2}, label});
    const float bx = x + w * 0.42f;
    m_controls.push_back({name + "-", {bx, y, 24, kRow - 2}, "-", [set, value, step] { set(value - step); }});
    Control field{name, {bx + 26, y, w * 0.58f - 78, kRow - 2}, Number(value)};
    field.number = true;
    // The unrounded value is kept here while the label shows the rounded one, so stepping does not
    // lose digits that the panel hides.
    field.value = value;
    field.step = step;
    field.set = set;
    m_controls.push_back(std::move(field));
    m_controls.push_back({name + "+", {x + w - 50, y, 24, kRow - 2}, "+", [set, value, step] { set(value + step); }});
    y += kRow;
  };

  header(Localization::Get("EDITOR_SECTION") + ": " + m_name);
  number("section/width", Localization::Get("EDITOR_WIDTH"), m.width, 0.5, [this](double v) { m_edits->SetWidth(v); });
  const auto& flags = LevelSection::Flags();
  for (size_t i = 0; i < flags.size(); ++i) {
    // Copied so that the action can keep it. The field is a pointer to member: a click copies the
    // flags current at that moment, flips this one and hands the whole set to SetFlags, so the
    // other flags keep their state.
    const LevelSection::Flag f = flags[i];
    // Two flags share a row: even indexes go left, odd ones right. y moves on after the right one
    // or after the last, so five flags take three rows.
    const float col = (i % 2) * (w * 0.5f);
    Control c{"flag/" + std::string(f.key), {x + col, y, w * 0.5f - 2, kRow - 2}, std::string(f.key), [this, f] {
                LevelSection next = m_history->current().flags;
                next.*f.field = !(next.*f.field);
                m_edits->SetFlags(next);
              }};
    c.on = m.flags.*f.field;
    m_controls.push_back(std::move(c));
    if (i % 2 == 1 || i + 1 == flags.size()) y += kRow;
  }
  m_controls.push_back({"section/backdrop",
                        {x, y, w, kRow - 2},
                        Localization::Get("EDITOR_BACKDROP") + ": " + kBackdropNames[m_backdrop],
                        [this] { SetBackdrop(m_backdrop + 1); }});
  y += kRow + 6;

  if (m_selection.size() == 1) {
    // The lookup can fail when the selected uid is not in the current model; the item's rows are
    // then left out.
    const EditorItem* item = m.FindUid(m_selection[0]);
    const PaletteEntry* entry = item ? m_catalog.Find(item->prefab) : nullptr;
    if (item) {
      const int uid = item->uid;
      header(fmt::format("{}: {}  (#{})", Localization::Get("EDITOR_ITEM"), item->prefab, m.IndexOfUid(uid)));
      const double step = gridStep() > 0.0 ? gridStep() : 0.1;
      // Finds the item again by uid when the value is set, as an edit may have replaced the model
      // since the list was built. That also takes the other coordinate as it is now, so changing x
      // does not bring back an old y.
      number("item/x", "x", item->x, step, [this, uid](double v) {
        if (const EditorItem* i = m_history->current().FindUid(uid)) m_edits->SetPosition(uid, v, i->y);
      });
      number("item/y", "y", item->y, step, [this, uid](double v) {
        if (const EditorItem* i = m_history->current().FindUid(uid)) m_edits->SetPosition(uid, i->x, v);
      });
      // The parent is stored as an item id, with -1 for none, and not as the uid that selection
      // and edits use; mixing up FindId and FindUid would find the wrong item. An id that matches
      // nothing is shown as no parent.
      const EditorItem* parent = item->parent != -1 ? m.FindId(item->parent) : nullptr;
      const std::string rides = parent ? fmt::format("#{} {}", m.IndexOfUid(parent->uid), parent->prefab)
                                       : Localization::Get("EDITOR_PARENT_NONE");
      m_controls.push_back({"", {x, y, w, kRow}, Localization::Get("EDITOR_PARENT") + ": " + rides});
      y += kRow;
      Control pick{"item/pick", {x, y, w * 0.6f - 2, kRow - 2}, Localization::Get("EDITOR_PICK_PARENT"), [this] {
                     m_mode = Mode::PickParent;
                   }};
      pick.on = m_mode == Mode::PickParent;
      m_controls.push_back(std::move(pick));
      m_controls.push_back(
          {"item/unlink", {x + w * 0.6f, y, w * 0.4f, kRow - 2}, Localization::Get("EDITOR_UNLINK"), [this, uid] {
             // Uid 0 stands for no item, here as in the faults, so linking to it clears the
             // parent.
             m_edits->Link(uid, 0);
           }});
      y += kRow + 4;
      if (entry)
        for (const ClassKey& key : entry->keys) {
          auto it = item->fields.find(key.field);
          const bool set = it != item->fields.end();
          // A key missing from the item shows the catalog's default and gets a " *" after its
          // name, which the caption below the fields explains. Nothing is written to the item
          // until the value is changed.
          const nlohmann::ordered_json value = set ? *it : key.defaultValue;
          const std::string name = "field/" + key.field;
          const std::string label = key.field + (set ? "" : " *");
          switch (key.kind) {
            case ClassKey::Kind::Number:
            case ClassKey::Kind::Whole: {
              // A value of another type counts as 0 here, because reading it as a number would
              // throw.
              const double v = value.is_number() ? value.get<double>() : 0.0;
              const bool whole = key.kind == ClassKey::Kind::Whole;
              // Rounding on the way in keeps repeated steps from piling up binary noise: 0.1 + 0.2
              // is stored as 0.3. Whole keys are stored as integers, with halves rounded away from
              // zero, so 2.5 becomes 3.
              number(name, label, v, key.step, [this, uid, field = key.field, whole](double nv) {
                m_edits->SetField(uid, field,
                                  whole ? nlohmann::ordered_json(static_cast<int>(std::lround(nv)))
                                        : nlohmann::ordered_json(std::round(nv * 1000.0) / 1000.0));
              });
              break;
            }
            case ClassKey::Kind::Flag: {
              // A number is accepted as a flag too, non-zero meaning on, but a click writes a real
              // boolean back.
              const bool on = value.is_boolean() ? value.get<bool>() : (value.is_number() && value.get<double>() != 0);
              Control c{name, {x, y, w, kRow - 2}, label, [this, uid, field = key.field, on] {
                          m_edits->SetField(uid, field, !on);
                        }};
              c.on = on;
              m_controls.push_back(std::move(c));
              y += kRow;
              break;
            }
            case ClassKey::Kind::Direction: {
              const std::string dir = value.is_string() ? value.get<std::string>() : "None";
              // Cycles None, Left, Right and back to None; any other text also leads to None.
              const std::string next = dir == "None" ? "Left" : dir == "Left" ? "Right" : "None";
              m_controls.push_back(
                  {name, {x, y, w, kRow - 2}, label + ": " + dir, [this, uid, field = key.field, next] {
                     m_edits->SetField(uid, field, next);
                   }});
              y += kRow;
              break;
            }
          }
        }
      if (entry && !entry->keys.empty()) {
        m_controls.push_back({"", {x, y, w, kRow}, Localization::Get("EDITOR_DEFAULT")});
        y += kRow;
      }
    }
  } else if (m_selection.size() > 1) {
    header(Localization::Format("EDITOR_SELECTED", m_selection.size()));
  }
  y += 6;
  header(m_faults.empty() ? Localization::Get("EDITOR_NO_FAULTS")
                          : Localization::FormatCount("EDITOR_FAULTS", static_cast<long long>(m_faults.size())));
  // A fault is listed only if its row starts above this line, though its text may run past it. The
  // header still counts them all.
  const float bottom = ScreenH() - kStatus - kRow;
  // A section no pool draws is only checked for what every section must be; "no faults" alone
  // would read as "ready to stream".
  if (const SectionPoolClaim claim = EditorChecks::ClaimOf(m.flags, m_name);
      !claim.streamed && !claim.tutorial && !claim.winSection) {
    const std::string text = Wrap(Localization::Get("EDITOR_NO_POOL"), static_cast<size_t>(w / kFaultChar));
    const float h = kFaultLine * static_cast<float>(1 + std::count(text.begin(), text.end(), '\n')) + 4;
    m_controls.push_back({"", {x, y, w, h}, text});
    y += h;
  }
  for (size_t i = 0; i < m_faults.size() && y < bottom; ++i) {
    const EditorFault& f = m_faults[i];
    const int index = m.IndexOfUid(f.uid);
    // The whole message, wrapped to the panel: a level maker has to read all of it.
    const std::string text =
        Wrap((f.uid ? fmt::format("#{} ", index) : std::string()) + f.message, static_cast<size_t>(w / kFaultChar));
    const float h = kFaultLine * static_cast<float>(1 + std::count(text.begin(), text.end(), '\n')) + 4;
    // A click selects the item at fault, which brings up its fields on the next build. A fault
    // without an item (uid 0) leaves the selection alone.
    m_controls.push_back({fmt::format("fault/{}", i), {x, y, w, h}, text, [this, uid = f.uid] {
                            if (uid) m_selection = {uid};
                          }});
    y += h;
  }
}

// ------------------------------------------------------------------ drawing

void SectionEditorApp::Draw(engine::RenderDevice& device) {
  EditorCanvas c(device);
  if (m_mode == Mode::Playing) {
    c.Fill({0, 0, ScreenW(), 26}, {0, 0, 0, 0.45f});
    c.Text(10, 5, Localization::Get("EDITOR_PLAYTEST_HINT"), 14, kText);
    return;
  }
  // The panels go on top, so items and outlines reaching beyond the view are covered by them.
  DrawSection(c);
  DrawPanels(c);
}

void SectionEditorApp::DrawSection(EditorCanvas& c) {
  const SectionModel& m = m_history->current();
  const float w = static_cast<float>(m.width);
  // The grid, where its lines are far enough apart to help.
  const double g = gridStep() > 0.0 ? gridStep() : 0.0;
  // Pixels per section unit: m_viewSize is half the height of the view, so 720 pixels at size 4
  // give 90. A grid step of 0.25 is then 22.5 pixels, well over the 8 needed to be drawn.
  const float k = ScreenH() / (2.0f * m_viewSize);
  if (g > 0.0 && g * k >= 8.0f) {
    // Screen y grows downwards and section y upwards, so the lowest section coordinates come from
    // the bottom left corner of the view and the highest from the top right.
    const Vec2 lo = ScreenToSection({kPaletteWidth, ScreenH() - kStatus}),
               hi = ScreenToSection({ScreenW() - kInspectorWidth, kTop});
    // Grid indexes, widened to whole steps so that dots reach the edges: with a step of 0.5, 1.3
    // to 4.1 becomes 2 to 9. Counting from zero keeps the dots on multiples of the step however
    // the view is panned.
    const int n0 = static_cast<int>(std::floor(lo.x / g)), n1 = static_cast<int>(std::ceil(hi.x / g));
    const int m0 = static_cast<int>(std::floor(lo.y / g)), m1 = static_cast<int>(std::ceil(hi.y / g));
    // Bounds the work per frame: a grid of more dots than this is left out altogether.
    if ((n1 - n0) * (m1 - m0) < 20000)
      for (int i = n0; i <= n1; ++i)
        for (int j = m0; j <= m1; ++j) {
          const Vec2 p = SectionToScreen({static_cast<float>(i * g), static_cast<float>(j * g)});
          c.Fill({p.x - 1, p.y - 1, 2, 2}, {1, 1, 1, 0.18f});
        }
  }
  // The section's frame: its width, from below the ground line to well above it.
  const Vec2 a = SectionToScreen({0, 6}), b = SectionToScreen({w, -1.5f});
  c.Outline({a.x, a.y, b.x - a.x, b.y - a.y}, {1, 1, 1, 0.55f}, 2);
  const Vec2 ground0 = SectionToScreen({0, 0}), ground1 = SectionToScreen({w, 0});
  c.Fill({ground0.x, ground0.y, ground1.x - ground0.x, 1}, {1, 1, 1, 0.25f});
  c.Text(a.x + 4, a.y + 4, fmt::format("{}  {} = {}", m_name, Localization::Get("EDITOR_WIDTH"), Number(m.width)), 13,
         {1, 1, 1, 0.8f});

  // Uids of items at fault, with repeats when an item has several faults, which the lookups below
  // don't mind. A fault with neither uid nor x has no place in the view and shows only in the
  // inspector.
  std::vector<int> faulty;
  for (const EditorFault& f : m_faults) {
    if (f.uid) faulty.push_back(f.uid);
    if (!f.uid && f.x) {
      // A fault of a place, not an item (a gap): a band there.
      const Vec2 p = SectionToScreen({*f.x, 0});
      c.Fill({p.x - 2, p.y - 60, 4, 80}, {kFault.r, kFault.g, kFault.b, 0.8f});
    }
  }
  for (const EditorItem& i : m.items) {
    const Rect r = ItemScreenRect(i);
    const bool selected = std::find(m_selection.begin(), m_selection.end(), i.uid) != m_selection.end();
    const bool bad = std::find(faulty.begin(), faulty.end(), i.uid) != faulty.end();
    const PaletteEntry* e = m_catalog.Find(i.prefab);
    if (!e || !e->sprite) {
      // Markers the game does not draw (spawn marker, continue point, triggers): a tag.
      c.Fill(r, {0.3f, 0.6f, 1.0f, 0.35f});
      c.Text(r.x, r.y - 14, i.prefab, 11, {0.7f, 0.85f, 1.0f, 1.0f});
    }
    if (bad) {
      c.Outline({r.x - 3, r.y - 3, r.w + 6, r.h + 6}, kFault, 2);
      // The badge stands left of the item, clear of a marker's name tag above it.
      c.Fill({r.x - 17, r.y - 10, 14, 14}, kFault);
      c.Text(r.x - 13, r.y - 10, "!", 12, kText);
    }
    if (selected)
      c.Outline(r, kGold, 2);
    else if (r.Contains(m_hover))
      c.Outline(r, {1, 1, 1, 0.5f}, 1);
    if (i.parent != -1)
      if (const EditorItem* p = m.FindId(i.parent)) {
        const Rect pr = ItemScreenRect(*p);
        Dots(c, r.Center(), pr.Center(), {0.5f, 1.0f, 0.6f, 0.9f});
      }
    if (selected && e && e->hasEndPoint && m_selection.size() == 1) {
      Vec2 end = SectionToScreen(EndPointOf(i));
      // m_dragNow is already in screen pixels, so it replaces the converted point directly and the
      // handle follows the pointer.
      if (m_drag == Drag::EndHandle) end = m_dragNow;
      Dots(c, SectionToScreen({static_cast<float>(i.x), static_cast<float>(i.y)}), end, kGold);
      c.Fill({end.x - 6, end.y - 6, 12, 12}, kGold);
      c.Outline({end.x - 6, end.y - 6, 12, 12}, {0, 0, 0, 1}, 1);
    }
  }
  if (m_drag == Drag::Move) {
    for (int uid : m_selection)
      if (const EditorItem* i = m.FindUid(uid)) {
        Rect r = ItemScreenRect(*i);
        // The ghost moves by the pointer's raw travel in pixels, without Snap, and leaves the
        // items themselves where they are.
        r.x += m_dragNow.x - m_dragStart.x;
        r.y += m_dragNow.y - m_dragStart.y;
        c.Outline(r, {kGold.r, kGold.g, kGold.b, 0.6f}, 1);
      }
  }
  // Minimum and absolute difference let the box be dragged in any direction: from (300, 200) to
  // (250, 260) it starts at (250, 200) and measures 50 by 60.
  if (m_drag == Drag::Box)
    c.Outline({std::min(m_dragNow.x, m_dragStart.x), std::min(m_dragNow.y, m_dragStart.y),
               std::abs(m_dragNow.x - m_dragStart.x), std::abs(m_dragNow.y - m_dragStart.y)},
              kGold, 1);
  // The bot test: where each run that did not make it ended.
  // Runs that ended at the same place share its cross, their seeds listed one under another.
  std::vector<std::pair<float, int>> ends;  // screen x of a cross, seeds named there so far
  for (const BotRun& run : m_botRuns) {
    if (run.madeIt) continue;
    const Vec2 p = SectionToScreen({run.x, 0.6f});
    // Nearness is judged in screen pixels, so runs that share a cross may get their own when the
    // view is zoomed in.
    auto at = std::find_if(ends.begin(), ends.end(), [&](const auto& e) { return std::abs(e.first - p.x) < 24.0f; });
    if (at == ends.end()) {
      c.Fill({p.x - 7, p.y - 1.5f, 14, 3}, kFault);
      c.Fill({p.x - 1.5f, p.y - 7, 3, 14}, kFault);
      ends.emplace_back(p.x, 0);
      // Adding to the vector may move its storage and leave the old iterator invalid, so it is
      // taken again before use.
      at = ends.end() - 1;
    }
    // The first seed stands 22 pixels above the centre of the cross and each further one 14
    // higher; the post-increment counts it for the next run.
    const float lineY = p.y - 22 - 14.0f * static_cast<float>(at->second++);
    c.Fill({at->first + 4, lineY, c.TextWidth(fmt::format("{}", run.seed), 12) + 4, 14}, {0.08f, 0.05f, 0.06f, 0.8f});
    c.Text(at->first + 6, lineY, fmt::format("{}", run.seed), 12, kFault);
  }
  if (m_brush >= 0 && InView(m_hover)) {
    const PaletteEntry& e = m_catalog.entries()[static_cast<size_t>(m_brush)];
    // Goes to section units, snaps there and comes back, so the dot marks the snapped grid point
    // and not the pointer.
    const Vec2 s = ScreenToSection(m_hover);
    const Vec2 snapped = SectionToScreen({static_cast<float>(Snap(s.x)), static_cast<float>(Snap(s.y))});
    c.Fill({snapped.x - 3, snapped.y - 3, 6, 6}, kGold);
    c.Text(snapped.x + 6, snapped.y + 4, e.prefab, 12, kGold);
  }
  // The checker's words on the item at fault under the pointer, else on the one selected; drawn
  // last, so that no marker or bot result covers them.
  const EditorItem* told = nullptr;
  // No break on a match: where items overlap, the last one wins, which is also the one whose marks
  // are drawn on top.
  for (const EditorItem& i : m.items)
    if (ItemScreenRect(i).Contains(m_hover) && std::count(faulty.begin(), faulty.end(), i.uid)) told = &i;
  if (!told && m_selection.size() == 1 && std::count(faulty.begin(), faulty.end(), m_selection[0]))
    told = m.FindUid(m_selection[0]);
  if (told && m_drag == Drag::None) {
    std::string text;
    for (const EditorFault& f : m_faults)
      if (f.uid == told->uid) text += (text.empty() ? "" : "\n") + Wrap(f.message, 56);
    const Rect r = ItemScreenRect(*told);
    const float lines = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
    float widest = 0.0f;
    // Measures line by line. A missing break gives npos, which the minimum turns into the end of
    // the text; start then passes the size and the loop ends. Empty text is measured once.
    for (size_t start = 0; start <= text.size();) {
      const size_t end = std::min(text.find('\n', start), text.size());
      widest = std::max(widest, c.TextWidth(text.substr(start, end - start), 11));
      start = end + 1;
    }
    const float bw = (widest > 0.0f ? widest : 56 * kFaultChar) + 12, bh = lines * kFaultLine + 8;
    const float left = kPaletteWidth + 4, right = ScreenW() - kInspectorWidth - 4;
    // Keeps the box between the palette and the inspector. If it is wider than that space, the
    // inner maximum holds the upper bound at left, so the bounds given to std::clamp stay in
    // order.
    const float bx = std::clamp(r.x, left, std::max(left, right - bw));
    // Above the item if the box clears the tool bar, else below. The 14 pixels spare a marker's
    // name tag. For a box 36 high, an item at 100 puts it at 50, but one at 60 would put it at 10,
    // so it goes below.
    const float by = r.y - bh - 14 >= kTop + 4 ? r.y - bh - 14 : r.y + r.h + 8;
    c.Fill({bx, by, bw, bh}, {0.08f, 0.05f, 0.06f, 0.92f});
    c.Outline({bx, by, bw, bh}, kFault, 1);
    Lines(c, bx + 6, by + 4, text, kText);
  }
}

// The name decides the look: empty is a caption, the prefix "fault/" is wrapped red text, and the
// rest are buttons. A new control whose name starts with "fault/" would lose its button
// background.
void SectionEditorApp::DrawControl(EditorCanvas& c, const Control& ctl) {
  const bool focused = !ctl.name.empty() && ctl.name == m_focus;
  if (ctl.name.empty()) {
    c.Text(ctl.rect.x, ctl.rect.y + 4, ctl.label, 13, kDim);
    return;
  }
  if (ctl.name.rfind("fault/", 0) == 0) {
    Lines(c, ctl.rect.x, ctl.rect.y + 2, ctl.label, kFault);
    if (focused) c.Outline(ctl.rect, kGold, 1);
    return;
  }
  c.Fill(ctl.rect, ctl.on ? kButtonOn : (ctl.rect.Contains(m_hover) ? Color{0.3f, 0.28f, 0.36f, 1} : kButton));
  float tx = ctl.rect.x + 6;
  // The picture is a square as high as the row less 4 pixels, so a 32 pixel palette row has a 28
  // pixel sprite and its label starts at 36.
  if (ctl.sprite) {
    c.SpriteIn(*ctl.sprite, {ctl.rect.x + 2, ctl.rect.y + 2, ctl.rect.h - 4, ctl.rect.h - 4});
    tx = ctl.rect.x + ctl.rect.h + 4;
  }
  std::string label = ctl.label;
  // During typing the field shows the raw text with a caret; its value stays as it was. Focus is
  // kept as a name, so it survives the rebuilding of the list.
  if (ctl.number && focused && m_typing) label = m_typed + "|";
  c.Text(tx, ctl.rect.y + (ctl.rect.h - 15) * 0.5f, label, 13, kText);
  if (focused) c.Outline(ctl.rect, kGold, 2);
}

void SectionEditorApp::DrawPanels(EditorCanvas& c) {
  const float w = ScreenW(), h = ScreenH();
  c.Fill({0, 0, w, kTop}, kPanel);
  c.Fill({0, kTop, kPaletteWidth, h - kTop - kStatus}, kPanel);
  c.Fill({w - kInspectorWidth, kTop, kInspectorWidth, h - kTop - kStatus}, kPanel);
  c.Fill({0, h - kStatus, w, kStatus}, kPanel);
  c.Text(8, 7, m_name + (m_history->dirty() ? " *" : ""), 14, m_history->dirty() ? kGold : kText);
  c.Text(8, kTop + 4, Localization::Get("EDITOR_PALETTE"), 13, kDim);
  for (const Control& ctl : m_controls) DrawControl(c, ctl);

  std::string status;
  Color col = kDim;
  // One line serves four uses, in this order: the hint for picking a parent, a message whose
  // frames have not run out, the bot's results, and the general help. A message therefore hides
  // the results only for a while.
  if (m_mode == Mode::PickParent) {
    status = Localization::Get("EDITOR_PICK_HINT");
    col = kGold;
  } else if (m_statusFrames > 0 && !m_status.empty()) {
    status = m_status;
    col = kText;
  } else if (!m_botRuns.empty()) {
    int made = 0;
    for (const BotRun& r : m_botRuns) made += r.madeIt ? 1 : 0;
    status = Localization::Format("EDITOR_BOT_RESULT", made, m_botRuns.size());
    for (const BotRun& r : m_botRuns)
      if (!r.madeIt) status += "   " + Localization::Format("EDITOR_BOT_DIED", r.seed, Number(r.x));
    // Green only when all runs made it; a single failure turns the line gold.
    col = made == static_cast<int>(m_botRuns.size()) ? kGood : kGold;
  } else {
    status = Localization::Get("EDITOR_HELP");
  }
  c.Text(8, h - kStatus + 5, status, 13, col);

  if (m_mode == Mode::AskQuit) {
    c.Fill({0, 0, w, h}, {0, 0, 0, 0.55f});
    const Rect box{w * 0.5f - 330, h * 0.5f - 50, 660, 100};
    c.Fill(box, {0.12f, 0.1f, 0.14f, 0.97f});
    c.Outline(box, kGold, 2);
    c.Text(box.x + 16, box.y + 14, Localization::Format("EDITOR_ASK_QUIT", m_name), 16, kText);
    // Drawn a second time because the shade and the box have just covered the first pass. This
    // relies on BuildControls having cut the list down to the three answers in this mode.
    for (const Control& ctl : m_controls) DrawControl(c, ctl);
  }
}
