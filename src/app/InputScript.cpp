#include "app/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <SDL.h>

namespace {
bool ParseFraction(const std::string& s, float& out) {
  try {
    size_t used = 0;
    float v = std::stof(s, &used);
    if (used != s.size() || v < 0.0f || v > 1.0f) return false;
    out = v;
    return true;
  } catch (...) {
    return false;
  }
}
}  // namespace

std::optional<InputScript> InputScript::Load(const std::string& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), file, error);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& file, std::string& error) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& what) {
    error = file + ":" + std::to_string(number) + ": " + what + ": '" + line + "'";
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string body = line.substr(0, line.find('#'));
    std::istringstream words(body);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty()) continue;
    if (w[0] != "at" || w.size() < 3) return fail("expected 'at FRAME EVENT ...'");
    ScriptEvent e;
    e.line = number;
    try {
      size_t used = 0;
      e.frame = std::stoll(w[1], &used);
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
      if (w[3] == "down") e.kind = ScriptEvent::Kind::TouchDown;
      else if (w[3] == "move") e.kind = ScriptEvent::Kind::TouchMove;
      else if (w[3] == "up") e.kind = ScriptEvent::Kind::TouchUp;
      else return fail("touch phase must be down, move or up");
      try {
        size_t used = 0;
        e.finger = std::stoi(w[4], &used);
        if (used != w[4].size() || e.finger < 0 || e.finger > 9) return fail("FINGER must be 0..9");
      } catch (...) {
        return fail("FINGER must be 0..9");
      }
      if (!ParseFraction(w[5], e.x) || !ParseFraction(w[6], e.y)) return fail("X and Y must be fractions from 0 to 1");
    } else if (verb == "key") {
      if (w.size() != 5) return fail("expected 'at FRAME key down|up KEYNAME'");
      if (w[3] == "down") e.kind = ScriptEvent::Kind::KeyDown;
      else if (w[3] == "up") e.kind = ScriptEvent::Kind::KeyUp;
      else return fail("key action must be down or up");
      if (SDL_GetScancodeFromName(w[4].c_str()) == SDL_SCANCODE_UNKNOWN) return fail("unknown key name '" + w[4] + "'");
      e.target = w[4];
    } else if (verb == "back") {
      if (w.size() != 3) return fail("expected 'at FRAME back'");
      e.kind = ScriptEvent::Kind::Back;
    } else if (verb == "screenshot") {
      if (w.size() != 4) return fail("expected 'at FRAME screenshot FILE'");
      e.kind = ScriptEvent::Kind::Screenshot;
      e.target = w[3];
    } else {
      return fail("unknown event '" + verb + "' (click, touch, key, back, screenshot)");
    }
    script.m_events.push_back(e);
  }
  std::stable_sort(script.m_events.begin(), script.m_events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  script.m_lastFrame = script.m_events.empty() ? 0 : script.m_events.back().frame;
  return script;
}

void InputScript::EventsAt(long long frame, std::vector<const ScriptEvent*>& out) const {
  auto it = std::lower_bound(m_events.begin(), m_events.end(), frame,
                             [](const ScriptEvent& e, long long f) { return e.frame < f; });
  for (; it != m_events.end() && it->frame == frame; ++it) out.push_back(&*it);
}
