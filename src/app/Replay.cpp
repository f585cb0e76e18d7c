#include "app/Replay.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>
#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileRead.h"

namespace {
constexpr int kMaxScreenSide = 65535;
// A frame of a real window is clamped to a third of a second by the world; a recorded time
// beyond a second is a broken file, not a slow frame.
constexpr float kMaxFrameTime = 1.0f;

// Reads the rest of a line as exactly the given values; false on a missing, malformed or extra word.
template <typename... T>
bool ReadAll(std::istringstream& in, T&... values) {
  if (!(in >> ... >> values)) return false;
  std::string extra;
  return !(in >> extra);
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    out += kBase64[(n >> 18) & 63];
    out += kBase64[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
  }
  return out;
}

std::optional<std::string> FromBase64(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    unsigned n = 0;
    int pad = 0;
    for (size_t j = 0; j < 4; ++j) {
      const char c = text[i + j];
      unsigned v = 0;
      if (c == '=' && i + 4 == text.size() && j >= 2) {
        ++pad;
      } else {
        const char* at = pad ? nullptr : std::strchr(kBase64, c);
        if (!at || c == '\0') return std::nullopt;
        v = static_cast<unsigned>(at - kBase64);
      }
      n = (n << 6) | v;
    }
    out += static_cast<char>((n >> 16) & 255);
    if (pad < 2) out += static_cast<char>((n >> 8) & 255);
    if (pad < 1) out += static_cast<char>(n & 255);
  }
  return out;
}

Replay::Event At(long long frame, Replay::Event::Kind kind) {
  Replay::Event e;
  e.frame = frame;
  e.kind = kind;
  return e;
}
}  // namespace

void Replay::AddTouch(long long frame, int finger, int phase, engine::Vec2 pos) {
  Event e = At(frame, Event::Kind::Touch);
  e.finger = finger;
  e.phase = phase;
  e.pos = pos;
  events.push_back(e);
}

void Replay::AddKey(long long frame, int scancode, bool down) {
  Event e = At(frame, Event::Kind::Key);
  e.finger = scancode;
  e.phase = down ? 1 : 0;
  events.push_back(e);
}

void Replay::AddBack(long long frame) { events.push_back(At(frame, Event::Kind::Back)); }

void Replay::AddButton(long long frame, int pad, int button, bool down) {
  Event e = At(frame, Event::Kind::Button);
  e.finger = pad;
  e.code = button;
  e.phase = down ? 1 : 0;
  events.push_back(e);
}

void Replay::AddAxis(long long frame, int pad, int axis, int value) {
  Event e = At(frame, Event::Kind::Axis);
  e.finger = pad;
  e.code = axis;
  e.value = value;
  events.push_back(e);
}

void Replay::AddFrameTime(long long frame, float seconds) {
  Event e = At(frame, Event::Kind::FrameTime);
  e.seconds = seconds;
  events.push_back(e);
}

void Replay::AddPause(long long frame, bool paused) {
  Event e = At(frame, Event::Kind::Pause);
  e.phase = paused ? 1 : 0;
  events.push_back(e);
}

void Replay::AddScreen(long long frame, int width, int height) {
  Event e = At(frame, Event::Kind::Screen);
  e.finger = width;
  e.phase = height;
  events.push_back(e);
}

bool Replay::FeedInput(const Event& e) {
  switch (e.kind) {
    case Event::Kind::Touch:
      engine::Input::FeedTouch(e.finger, static_cast<engine::TouchPhase>(e.phase), e.pos);
      return true;
    case Event::Kind::Key:
      engine::Input::FeedKey(static_cast<SDL_Scancode>(e.finger), e.phase != 0);
      return true;
    case Event::Kind::Back:
      engine::Input::FeedBack();
      return true;
    case Event::Kind::Button:
      engine::Input::FeedButton(e.finger, static_cast<SDL_GameControllerButton>(e.code), e.phase != 0);
      return true;
    case Event::Kind::Axis:
      engine::Input::FeedAxis(e.finger, static_cast<SDL_GameControllerAxis>(e.code), e.value);
      return true;
    case Event::Kind::FrameTime:
    case Event::Kind::Pause:
    case Event::Kind::Screen:
      return false;
  }
  return false;
}

bool Replay::IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || std::isspace(static_cast<unsigned char>(c)) ||
        std::iscntrl(static_cast<unsigned char>(c)))
      return false;
  return true;
}

void Replay::KeepFiles(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    const std::uintmax_t size = entry.file_size(ec);
    if (ec || size > kMaxFileBytes || !IsPlainFileName(name)) {
      engine::Log::Warningf("replay: the data file {} is left out of the recording", entry.path().string());
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
      engine::Log::Warningf("replay: the data file {} could not be read for the recording", entry.path().string());
      continue;
    }
    files.push_back({name, bytes.str()});
  }
}

namespace {
// A free name beside `path` for the file it holds now.
std::filesystem::path AsideName(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path aside = path.string() + ".before-replay";
  for (int n = 2; std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found; ++n)
    aside = path.string() + ".before-replay-" + std::to_string(n);
  return aside;
}
}  // namespace

bool Replay::RestoreFiles(const std::filesystem::path& dir, std::string& error, bool keepAside) const {
  std::error_code ec;
  if (keepAside) {
    std::vector<std::filesystem::path> present;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
      if (entry.is_regular_file(ec) && entry.path().filename().string().find(".before-replay") == std::string::npos)
        present.push_back(entry.path());
    for (const auto& path : present) {
      const auto aside = AsideName(path);
      std::filesystem::rename(path, aside, ec);
      if (ec) {
        error = fmt::format("{}: could not be kept aside as {}: {}", path.string(), aside.string(), ec.message());
        return false;
      }
      engine::Log::Infof("replay: {} kept aside as {}", path.string(), aside.filename().string());
    }
    engine::AtomicFile::SyncDirectory(dir);
  }
  for (const File& f : files) {
    const auto path = dir / f.name;
    std::string why;
    const auto* data = reinterpret_cast<const std::uint8_t*>(f.bytes.data());
    if (!engine::AtomicFile::Write(path, dir / (f.name + ".replay-tmp"), {data, f.bytes.size()}, &why)) {
      error = fmt::format("{}: the replay's data file could not be written: {}", path.string(), why);
      return false;
    }
  }
  return true;
}

std::string Replay::Write() const {
  std::string out = fmt::format("tobikage-replay {}\n", kVersion);
  out += fmt::format("seed {}\n", seed);
  if (mission) out += fmt::format("mission {}\n", *mission);
  if (endless) out += "endless\n";
  out += fmt::format("jumpControl {}\n", jumpControl);
  if (screenWidth > 0 && screenHeight > 0) out += fmt::format("screen {} {}\n", screenWidth, screenHeight);
  out += fmt::format("frames {}\n", frames);
  for (const File& f : files) out += fmt::format("file {} {}\n", f.name, ToBase64(f.bytes));
  for (const Event& e : events) {
    switch (e.kind) {
      case Event::Kind::Touch:
        out += fmt::format("at {} touch {} {} {:.9g} {:.9g}\n", e.frame, e.finger, e.phase, e.pos.x, e.pos.y);
        break;
      case Event::Kind::Key:
        out += fmt::format("at {} key {} {}\n", e.frame, e.finger, e.phase);
        break;
      case Event::Kind::Back:
        out += fmt::format("at {} back\n", e.frame);
        break;
      case Event::Kind::Button:
        out += fmt::format("at {} button {} {} {}\n", e.frame, e.finger, e.code, e.phase);
        break;
      case Event::Kind::Axis:
        out += fmt::format("at {} axis {} {} {}\n", e.frame, e.finger, e.code, e.value);
        break;
      case Event::Kind::FrameTime:
        out += fmt::format("at {} dt {:.9g}\n", e.frame, e.seconds);
        break;
      case Event::Kind::Pause:
        out += fmt::format("at {} pause {}\n", e.frame, e.phase);
        break;
      case Event::Kind::Screen:
        out += fmt::format("at {} screen {} {}\n", e.frame, e.finger, e.phase);
        break;
    }
  }
  out += fmt::format("end {}\n", events.size());
  return out;
}

bool Replay::Save(const std::string& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << Write();
  return static_cast<bool>(out);
}

std::optional<Replay> Replay::Load(const std::string& file, std::string& error) {
  std::string text, why;
  if (engine::ReadRegularFile(file, kMaxReplayBytes, text, &why) != engine::FileReadStatus::Ok) {
    error = fmt::format("{}: cannot read the replay: {}", file, why.empty() ? "not found" : why);
    return std::nullopt;
  }
  return Parse(text, file, error);
}

std::optional<Replay> Replay::Parse(const std::string& text, const std::string& file, std::string& error) {
  Replay r;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  bool header = false;
  int version = 0;
  bool ended = false;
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
    if (ended) return fail("nothing may follow the end mark");
    if (!header) {
      if (word != "tobikage-replay" || !ReadAll(ls, version))
        return fail(fmt::format("not a tobikage replay (expected 'tobikage-replay {}')", kVersion));
      if (version < 1 || version > kVersion)
        return fail(fmt::format("replay version {} is not one this game reads (1 to {})", version, kVersion));
      header = true;
      continue;
    }
    if (word == "seed") {
      // Read wider than the seed, so "-1" or a number past 32 bits is refused, not wrapped.
      long long seed = -1;
      if (!ReadAll(ls, seed) || seed < 0 || seed > 4294967295LL)
        return fail("seed: expected a number from 0 to 4294967295");
      r.seed = static_cast<unsigned>(seed);
    } else if (word == "mission") {
      int m = 0;
      if (!ReadAll(ls, m) || m < 0) return fail("mission: expected an index");
      r.mission = m;
    } else if (word == "endless") {
      if (!ReadAll(ls)) return fail("endless: expected nothing after it");
      r.endless = true;
    } else if (word == "jumpControl") {
      if (!ReadAll(ls, r.jumpControl)) return fail("jumpControl: expected a number");
    } else if (word == "screen") {
      if (!ReadAll(ls, r.screenWidth, r.screenHeight) || !InRange(r.screenWidth, 1, kMaxScreenSide) ||
          !InRange(r.screenHeight, 1, kMaxScreenSide))
        return fail("screen: expected WIDTH HEIGHT in pixels");
    } else if (word == "file") {
      File f;
      std::string encoded;
      // An empty file has no base64 word.
      if (!(ls >> f.name) || !IsPlainFileName(f.name) || ((ls >> encoded) && !ReadAll(ls)))
        return fail("file: expected NAME BASE64");
      auto bytes = FromBase64(encoded);
      if (!bytes) return fail("file " + f.name + ": the contents are not base64");
      f.bytes = std::move(*bytes);
      r.files.push_back(std::move(f));
    } else if (word == "frames") {
      if (!ReadAll(ls, r.frames) || r.frames < 0 || r.frames > kMaxFrames)
        return fail(fmt::format("frames: expected a count from 0 to {}", kMaxFrames));
    } else if (word == "end" && version >= 3) {
      long long count = -1;
      if (!ReadAll(ls, count) || count != static_cast<long long>(r.events.size()))
        return fail(fmt::format("end: expected the count of events before it, {}", r.events.size()));
      ended = true;
    } else if (word == "at") {
      Event e;
      std::string kind;
      if (!(ls >> e.frame >> kind) || e.frame < lastFrame || e.frame > kMaxFrames)
        return fail("at: expected a frame, not before the last one");
      lastFrame = e.frame;
      if (kind == "touch") {
        e.kind = Event::Kind::Touch;
        if (!ReadAll(ls, e.finger, e.phase, e.pos.x, e.pos.y) || !InRange(e.phase, 0, 4) || !std::isfinite(e.pos.x) ||
            !std::isfinite(e.pos.y))
          return fail("touch: expected FINGER PHASE(0-4) X Y");
      } else if (kind == "key") {
        e.kind = Event::Kind::Key;
        if (!ReadAll(ls, e.finger, e.phase) || !InRange(e.finger, 0, SDL_NUM_SCANCODES - 1) || !InRange(e.phase, 0, 1))
          return fail("key: expected SCANCODE 0|1");
      } else if (kind == "back") {
        e.kind = Event::Kind::Back;
        if (!ReadAll(ls)) return fail("back: expected nothing after it");
      } else if (kind == "button") {
        e.kind = Event::Kind::Button;
        if (!ReadAll(ls, e.finger, e.code, e.phase) || !InRange(e.finger, 0, engine::Input::kMaxPads - 1) ||
            !InRange(e.code, 0, SDL_CONTROLLER_BUTTON_MAX - 1) || !InRange(e.phase, 0, 1))
          return fail(fmt::format("button: expected PAD(0-{}) BUTTON(0-{}) 0|1", engine::Input::kMaxPads - 1,
                                  SDL_CONTROLLER_BUTTON_MAX - 1));
      } else if (kind == "axis") {
        e.kind = Event::Kind::Axis;
        if (!ReadAll(ls, e.finger, e.code, e.value) || !InRange(e.finger, 0, engine::Input::kMaxPads - 1) ||
            !InRange(e.code, 0, SDL_CONTROLLER_AXIS_MAX - 1) || !InRange(e.value, -32768, 32767))
          return fail(fmt::format("axis: expected PAD(0-{}) AXIS(0-{}) VALUE(-32768-32767)",
                                  engine::Input::kMaxPads - 1, SDL_CONTROLLER_AXIS_MAX - 1));
      } else if (kind == "dt") {
        e.kind = Event::Kind::FrameTime;
        if (!ReadAll(ls, e.seconds) || !std::isfinite(e.seconds) || e.seconds < 0.0f || e.seconds > kMaxFrameTime)
          return fail(fmt::format("dt: expected the frame's seconds, 0 to {}", kMaxFrameTime));
      } else if (kind == "pause") {
        e.kind = Event::Kind::Pause;
        if (!ReadAll(ls, e.phase) || !InRange(e.phase, 0, 1)) return fail("pause: expected 0|1");
      } else if (kind == "screen") {
        e.kind = Event::Kind::Screen;
        if (!ReadAll(ls, e.finger, e.phase) || !InRange(e.finger, 1, kMaxScreenSide) ||
            !InRange(e.phase, 1, kMaxScreenSide))
          return fail("screen: expected WIDTH HEIGHT in pixels");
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
  if (version >= 3 && !ended) return fail("the file ends before its end mark: cut short, refused");
  return r;
}
