/*
 * Turns the text of an input script into events sorted by frame and hands out those of a given
 * frame. Load reads the file and gives its text to Parse, which splits each line into words,
 * checks them and fills one ScriptEvent; the words of an sdl line go through ParseSdl. The first
 * fault rejects the whole script, so a caller never gets part of one. Key, button and axis names
 * are looked up in SDL during parsing, so a misspelt one is reported with its line instead of
 * surfacing at its frame.
 */
#include "app/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/platform/FileRead.h"

namespace {
/// A key's SDL name from word `from` to the end of the line: some are two words ("Left Ctrl").
std::string KeyName(const std::vector<std::string>& w, size_t from) {
  // The caller must have checked that word `from` exists. Words are joined by one space, so extra
  // spaces in the script do not matter.
  std::string name = w[from];
  for (size_t i = from + 1; i < w.size(); ++i) name += " " + w[i];
  return name;
}

// Leaves `out` untouched on failure. std::stof throws on text that is no number or does not fit,
// and stops quietly at the first odd character, so the `used` check is what refuses "0.5x".
bool ParseFraction(const std::string& s, float& out) {
  try {
    size_t used = 0;
    float v = std::stof(s, &used);
    // Written so that NaN fails too.
    if (used != s.size() || !(v >= 0.0f && v <= 1.0f)) return false;
    out = v;
    return true;
  } catch (...) {
    return false;
  }
}

// Works as ParseFraction does, for a whole number from lo to hi, both included. "7.5" fails
// because std::stoi reads only the "7".
bool ParseInt(const std::string& s, int lo, int hi, int& out) {
  try {
    size_t used = 0;
    int v = std::stoi(s, &used);
    if (used != s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
  } catch (...) {
    return false;
  }
}

// The words after "sdl"; an empty result on success, else the fault.
std::string ParseSdl(const std::vector<std::string>& w, ScriptEvent& e) {
  using K = ScriptEvent::SdlKind;
  e.kind = ScriptEvent::Kind::Sdl;
  // Words 0 to 2 are "at", the frame and "sdl", so the event's own words begin at 3. Either may be
  // absent, and an empty string then falls through to a usage message.
  const std::string what = w.size() > 3 ? w[3] : "";
  const std::string action = w.size() > 4 ? w[4] : "";
  // Sets e.sdl from the action word and returns false for a word that does not fit. Keys and
  // buttons have no move, so they pass allowMove as false and their middle argument is just a
  // filler.
  auto phase = [&](K down, K move, K up, bool allowMove) {
    if (action == "down")
      e.sdl = down;
    else if (action == "up")
      e.sdl = up;
    else if (action == "move" && allowMove)
      e.sdl = move;
    else
      return false;
    return true;
  };
  if (what == "mouse") {
    // The size is tested first here and in the branches below; the fixed indexes after it rely on
    // that.
    if (w.size() != 7 || !phase(K::MouseDown, K::MouseMove, K::MouseUp, true))
      return "expected 'at FRAME sdl mouse down|move|up X Y'";
    if (!ParseFraction(w[5], e.x) || !ParseFraction(w[6], e.y)) return "X and Y must be fractions from 0 to 1";
  } else if (what == "finger") {
    if (w.size() != 8 || !phase(K::FingerDown, K::FingerMove, K::FingerUp, true))
      return "expected 'at FRAME sdl finger down|move|up FINGER X Y'";
    if (!ParseInt(w[5], 0, 9, e.finger)) return "FINGER must be 0..9";
    if (!ParseFraction(w[6], e.x) || !ParseFraction(w[7], e.y)) return "X and Y must be fractions from 0 to 1";
  } else if (what == "key") {
    // Only a lower bound, because a key name may take several words: "at 5 sdl key down Left Ctrl"
    // has seven.
    if (w.size() < 6 || !phase(K::KeyDown, K::KeyDown, K::KeyUp, false))
      return "expected 'at FRAME sdl key down|up KEYNAME'";
    e.target = KeyName(w, 5);
    if (SDL_GetScancodeFromName(e.target.c_str()) == SDL_SCANCODE_UNKNOWN) return "unknown key name '" + e.target + "'";
  } else if (what == "button") {
    if (w.size() != 7 || !phase(K::ButtonDown, K::ButtonDown, K::ButtonUp, false))
      return "expected 'at FRAME sdl button down|up PAD BUTTON'";
    // The controller's id travels in `finger`, which has no other use for button and axis events.
    if (!ParseInt(w[5], 0, 99, e.finger)) return "PAD must be 0..99";
    if (SDL_GameControllerGetButtonFromString(w[6].c_str()) == SDL_CONTROLLER_BUTTON_INVALID)
      return "unknown controller button '" + w[6] + "'";
    e.target = w[6];
  } else if (what == "axis") {
    // An axis line has no down or up, so the pad stands at word 4, where the other kinds have
    // their action.
    if (w.size() != 7) return "expected 'at FRAME sdl axis PAD AXIS VALUE'";
    e.sdl = K::Axis;
    if (!ParseInt(w[4], 0, 99, e.finger)) return "PAD must be 0..99";
    if (SDL_GameControllerGetAxisFromString(w[5].c_str()) == SDL_CONTROLLER_AXIS_INVALID)
      return "unknown controller axis '" + w[5] + "'";
    e.target = w[5];
    if (!ParseInt(w[6], -32768, 32767, e.value)) return "VALUE must be -32768..32767";
  } else if (what == "focus") {
    if (w.size() != 5 || (action != "lost" && action != "gained")) return "expected 'at FRAME sdl focus lost|gained'";
    e.sdl = action == "lost" ? K::FocusLost : K::FocusGained;
  } else if (what == "quit") {
    if (w.size() != 4) return "expected 'at FRAME sdl quit'";
    e.sdl = K::Quit;
  } else {
    return "unknown SDL event '" + what + "' (mouse, finger, key, button, axis, focus, quit)";
  }
  return {};
}
}  // namespace

std::optional<InputScript> InputScript::Load(const std::string& file, std::string& error) {
  std::string text, why;
  if (engine::ReadRegularFile(file, kMaxScriptBytes, text, &why) != engine::FileReadStatus::Ok) {
    // An empty `why` is taken to mean that there is no such file.
    error = file + ": cannot be read: " + (why.empty() ? "not found" : why);
    return std::nullopt;
  }
  return Parse(text, file, error);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& file, std::string& error) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  // Captures by reference, so the message carries the number and text of the line being read at
  // the time of the call. The quoted text still includes the line's comment.
  auto fail = [&](const std::string& what) {
    error = file + ":" + std::to_string(number) + ": " + what + ": '" + line + "'";
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    ++number;
    // getline leaves the carriage return of a file with Windows line ends; dropping it also keeps
    // it out of the error message.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A '#' anywhere starts a comment, even inside a word, so no object or file name can contain
    // one. Without a '#', find gives npos and substr keeps the whole line.
    std::string body = line.substr(0, line.find('#'));
    std::istringstream words(body);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty()) continue;
    // At least three words are certain after this, which makes w[1] and w[2] valid below.
    if (w[0] != "at" || w.size() < 3) return fail("expected 'at FRAME EVENT ...'");
    ScriptEvent e;
    e.line = number;
    try {
      size_t used = 0;
      e.frame = std::stoll(w[1], &used);
      // Refuses trailing characters and negative frames; text that is no number, or one too large
      // for long long, throws and gets the same message.
      if (used != w[1].size() || e.frame < 0) return fail("FRAME must be a whole number of 0 or more");
    } catch (...) {
      return fail("FRAME must be a whole number of 0 or more");
    }
    const std::string& verb = w[2];
    if (verb == "click") {
      if (w.size() != 4) return fail("expected 'at FRAME click OBJECTNAME'");
      e.kind = ScriptEvent::Kind::Click;
      e.target = w[3];
    } else if (verb == "touch") {
      if (w.size() != 7) return fail("expected 'at FRAME touch down|move|up FINGER X Y'");
      if (w[3] == "down")
        e.kind = ScriptEvent::Kind::TouchDown;
      else if (w[3] == "move")
        e.kind = ScriptEvent::Kind::TouchMove;
      else if (w[3] == "up")
        e.kind = ScriptEvent::Kind::TouchUp;
      else
        return fail("touch phase must be down, move or up");
      try {
        size_t used = 0;
        e.finger = std::stoi(w[4], &used);
        if (used != w[4].size() || e.finger < 0 || e.finger > 9) return fail("FINGER must be 0..9");
      } catch (...) {
        return fail("FINGER must be 0..9");
      }
      if (!ParseFraction(w[5], e.x) || !ParseFraction(w[6], e.y)) return fail("X and Y must be fractions from 0 to 1");
    } else if (verb == "key") {
      if (w.size() < 5) return fail("expected 'at FRAME key down|up KEYNAME'");
      if (w[3] == "down")
        e.kind = ScriptEvent::Kind::KeyDown;
      else if (w[3] == "up")
        e.kind = ScriptEvent::Kind::KeyUp;
      else
        return fail("key action must be down or up");
      // The name starts one word earlier than in an sdl key line, which has "sdl" in front.
      e.target = KeyName(w, 4);
      if (SDL_GetScancodeFromName(e.target.c_str()) == SDL_SCANCODE_UNKNOWN)
        return fail("unknown key name '" + e.target + "'");
    } else if (verb == "back") {
      if (w.size() != 3) return fail("expected 'at FRAME back'");
      e.kind = ScriptEvent::Kind::Back;
    } else if (verb == "screenshot") {
      if (w.size() != 4) return fail("expected 'at FRAME screenshot FILE'");
      e.kind = ScriptEvent::Kind::Screenshot;
      e.target = w[3];
    } else if (verb == "layout") {
      if (w.size() != 4) return fail("expected 'at FRAME layout NAME'");
      e.kind = ScriptEvent::Kind::Layout;
      e.target = w[3];
    } else if (verb == "contrast") {
      if (w.size() != 4) return fail("expected 'at FRAME contrast NAME'");
      e.kind = ScriptEvent::Kind::Contrast;
      e.target = w[3];
    } else if (verb == "sdl") {
      // ParseSdl fills `e` as it goes, so `e` may be half set on a fault; that does no harm, as
      // the event is then dropped.
      if (std::string fault = ParseSdl(w, e); !fault.empty()) return fail(fault);
    } else {
      return fail("unknown event '" + verb + "' (click, touch, key, back, screenshot, layout, contrast, sdl)");
    }
    script.m_events.push_back(e);
  }
  // Lines may come in any frame order, but EventsAt searches by halving and needs them sorted. A
  // stable sort keeps file order within a frame, so a down and an up written for the same frame
  // stay in that order.
  std::stable_sort(script.m_events.begin(), script.m_events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  script.m_lastFrame = script.m_events.empty() ? 0 : script.m_events.back().frame;
  return script;
}

// Appends to `out` without clearing it. The pointers lead into m_events, so they hold only as long
// as this script's event list does.
void InputScript::EventsAt(long long frame, std::vector<const ScriptEvent*>& out) const {
  // With events at frames 5, 10, 10 and 12, asking for 10 lands on the second event, and the loop
  // adds two and stops at 12. A frame without events adds nothing.
  auto it = std::lower_bound(m_events.begin(), m_events.end(), frame,
                             [](const ScriptEvent& e, long long f) { return e.frame < f; });
  for (; it != m_events.end() && it->frame == frame; ++it) out.push_back(&*it);
}
