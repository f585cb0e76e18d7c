/*
 * Records audio actions with their frame number in one shared, bounded list while tracing is on,
 * and exports them as JSON. Recording starts off.
 */
#include "services/AudioTrace.h"

#include "engine/core/Time.h"

namespace {
struct State {
  bool on = false;
  std::vector<AudioTrace::Entry> entries;
  std::uint64_t dropped = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

// Switching off keeps the entries already recorded; only Clear empties them.
void AudioTrace::Enable(bool on) { S().on = on; }
bool AudioTrace::enabled() { return S().on; }

void AudioTrace::Record(std::string_view source, std::string_view action, std::string_view clip) {
  State& s = S();
  if (!s.on) return;
  if (s.entries.size() >= kMaxEntries) {
    // Rarely reached (a long windowed session): drop the older half at once, not one per call.
    const size_t drop = kMaxEntries / 2;
    s.entries.erase(s.entries.begin(), s.entries.begin() + static_cast<std::ptrdiff_t>(drop));
    // Keeps entries.size() + dropped equal to the number of actions recorded since the last Clear.
    s.dropped += drop;
  }
  s.entries.push_back({engine::Time::frameCount, std::string(source), std::string(action), std::string(clip)});
}

const std::vector<AudioTrace::Entry>& AudioTrace::entries() { return S().entries; }
std::uint64_t AudioTrace::dropped() { return S().dropped; }

void AudioTrace::Clear() {
  S().entries.clear();
  S().dropped = 0;
}

nlohmann::json AudioTrace::Json() {
  nlohmann::json list = nlohmann::json::array();
  // Each entry becomes a four-element array, so readers depend on this order: frame, source,
  // action, clip.
  for (const Entry& e : S().entries) list.push_back({e.frame, e.source, e.action, e.clip});
  return {{"entries", std::move(list)}, {"dropped", S().dropped}};
}
