#include "app/Replay.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

void Replay::AddTouch(long long frame, int finger, int phase, engine::Vec2 pos) {
  events.push_back({frame, Event::Kind::Touch, finger, phase, pos});
}

void Replay::AddKey(long long frame, int scancode, bool down) {
  events.push_back({frame, Event::Kind::Key, scancode, down ? 1 : 0, {}});
}

void Replay::AddBack(long long frame) { events.push_back({frame, Event::Kind::Back, 0, 0, {}}); }

std::string Replay::Write() const {
  std::string out = "tobikage-replay 1\n";
  out += fmt::format("seed {}\n", seed);
  if (mission) out += fmt::format("mission {}\n", *mission);
  if (endless) out += "endless\n";
  out += fmt::format("jumpControl {}\n", jumpControl);
  out += fmt::format("frames {}\n", frames);
  for (const Event& e : events) {
    switch (e.kind) {
      case Event::Kind::Touch:
        out += fmt::format("at {} touch {} {} {:.9g} {:.9g}\n", e.frame, e.finger, e.phase, e.pos.x, e.pos.y);
        break;
      case Event::Kind::Key: out += fmt::format("at {} key {} {}\n", e.frame, e.finger, e.phase); break;
      case Event::Kind::Back: out += fmt::format("at {} back\n", e.frame); break;
    }
  }
  return out;
}

bool Replay::Save(const std::string& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << Write();
  return static_cast<bool>(out);
}

std::optional<Replay> Replay::Load(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot read the replay", file);
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), file, error);
}

std::optional<Replay> Replay::Parse(const std::string& text, const std::string& file, std::string& error) {
  Replay r;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  bool header = false;
  long long lastFrame = 0;
  auto fail = [&](const std::string& what) {
    error = fmt::format("{}:{}: {}", file, lineNo, what);
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::istringstream ls(line);
    std::string word;
    ls >> word;
    if (!header) {
      int version = 0;
      if (word != "tobikage-replay" || !(ls >> version) || version != 1)
        return fail("not a tobikage replay (expected 'tobikage-replay 1')");
      header = true;
      continue;
    }
    if (word == "seed") {
      if (!(ls >> r.seed)) return fail("seed: expected a number");
    } else if (word == "mission") {
      int m = 0;
      if (!(ls >> m) || m < 0) return fail("mission: expected an index");
      r.mission = m;
    } else if (word == "endless") {
      r.endless = true;
    } else if (word == "jumpControl") {
      if (!(ls >> r.jumpControl)) return fail("jumpControl: expected a number");
    } else if (word == "frames") {
      if (!(ls >> r.frames) || r.frames < 0) return fail("frames: expected a count");
    } else if (word == "at") {
      Event e;
      std::string kind;
      if (!(ls >> e.frame >> kind) || e.frame < lastFrame) return fail("at: expected a frame, not before the last one");
      lastFrame = e.frame;
      if (kind == "touch") {
        e.kind = Event::Kind::Touch;
        if (!(ls >> e.finger >> e.phase >> e.pos.x >> e.pos.y) || e.phase < 0 || e.phase > 4)
          return fail("touch: expected FINGER PHASE X Y");
      } else if (kind == "key") {
        e.kind = Event::Kind::Key;
        if (!(ls >> e.finger >> e.phase) || e.finger < 0 || e.finger >= 512) return fail("key: expected SCANCODE 0|1");
      } else if (kind == "back") {
        e.kind = Event::Kind::Back;
      } else {
        return fail("unknown event '" + kind + "'");
      }
      r.events.push_back(e);
    } else {
      return fail("unknown line '" + word + "'");
    }
  }
  if (!header) {
    lineNo = 1;
    return fail("empty replay");
  }
  return r;
}
