/*
 * Turns a JSON track into one loop of samples in two passes. The first walks the order list to fix
 * the loop's length in steps; the second renders the step tokens of each part into a longer
 * buffer, through copies of the instrument voices. What rings past the loop's end is then added
 * back onto its start, and the optional echo runs on that folded result, so it repeats the wrapped
 * tails too.
 */
#include "Sequencer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace soundgen {

// Accepts a letter A to G, an optional # or b and one octave digit 0 to 8, with nothing after it.
// The note becomes a MIDI number where A4 is 69: Bb3 gives 4 * 12 + 11 - 1 = 58, about 233.1 Hz.
float Sequencer::NoteFrequency(const std::string& n) {
  if (n.size() < 2) return 0;
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char l = n[0];
  if (l < 'A' || l > 'G') return 0;
  int semi = base[l - 'A'];
  size_t i = 1;
  if (n[i] == '#') {
    ++semi;
    ++i;
  } else if (n[i] == 'b') {
    --semi;
    ++i;
  }
  if (i >= n.size() || n[i] < '0' || n[i] > '8' || i + 1 != n.size()) return 0;
  int octave = n[i] - '0';
  int midi = (octave + 1) * 12 + semi;
  return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

std::vector<float> Sequencer::Render(const nlohmann::json& t, const std::string& key, int& errors) const {
  auto bad = [&](const std::string& k, const char* what) {
    ++errors;
    std::fprintf(stderr, "soundgen: data error in %s, key '%s': %s\n", m_file.c_str(), k.c_str(), what);
  };
  float bpm = t.value("bpm", 110.0f);
  int stepsPerBeat = t.value("stepsPerBeat", 4);
  if (bpm < 20 || bpm > 400 || stepsPerBeat <= 0 || stepsPerBeat > 16) {
    bad(key + ".bpm", "tempo must be positive");
    bpm = 110;
    stepsPerBeat = 4;
  }
  const double step = 60.0 / bpm / stepsPerBeat;
  const nlohmann::json parts = t.value("parts", nlohmann::json::object());
  const nlohmann::json patterns = t.value("patterns", nlohmann::json::object());
  const nlohmann::json order = t.value("order", nlohmann::json::array());
  if (!order.is_array() || order.empty()) {
    bad(key + ".order", "missing or empty");
    return {};
  }
  // First pass: the loop's length in steps.
  std::vector<int> patternSteps;
  int totalSteps = 0;
  for (const auto& name : order) {
    // At least one step, which leaves 0 free to mark an entry whose pattern is missing.
    int n = std::clamp(t.value("patternSteps", 16), 1, 64);
    if (!name.is_string() || !patterns.contains(name.get<std::string>())) {
      bad(key + ".order", "names a pattern that does not exist");
      patternSteps.push_back(0);
      continue;
    }
    patternSteps.push_back(n);
    totalSteps += n;
  }
  // At 120 beats per minute and 4 steps per beat a step lasts 0.125 s, so 16 steps give 88200
  // samples.
  const size_t loopLen = static_cast<size_t>(std::llround(totalSteps * step * kSampleRate));
  // Four extra seconds hold the release tails; a voice stops writing at the buffer's end, so a
  // longer tail is cut there.
  std::vector<float> buf(loopLen + static_cast<size_t>(4 * kSampleRate), 0.0f);

  int at = 0;
  for (size_t pi = 0; pi < order.size(); ++pi) {
    // Already reported by the first pass, which also guarantees that the lookup below finds its
    // pattern.
    if (patternSteps[pi] == 0) continue;
    const std::string pname = order[pi].get<std::string>();
    const nlohmann::json& pat = patterns[pname];
    for (const auto& [part, line] : pat.items()) {
      const std::string pk = key + ".patterns." + pname + "." + part;
      if (!parts.contains(part) || !line.is_string()) {
        bad(pk, "names no part of this track, or is not a string");
        continue;
      }
      const nlohmann::json& pd = parts[part];
      const std::string inst = pd.value("instrument", part);
      auto it = m_instruments.find(inst);
      if (it == m_instruments.end()) {
        bad(key + ".parts." + part + ".instrument", "names no instrument");
        continue;
      }
      const Voice& base = it->second;
      const float gain = pd.value("gain", 1.0f);
      const float gate = pd.value("gate", 0.9f);
      const bool fixed = pd.value("fixedLength", false);
      const float transpose = pd.value("transpose", 0.0f);
      std::istringstream tokens(line.get<std::string>());
      std::vector<std::string> steps;
      for (std::string tok; tokens >> tok;) steps.push_back(tok);
      for (size_t s = 0; s < steps.size() && static_cast<int>(s) < patternSteps[pi]; ++s) {
        const std::string& tok = steps[s];
        if (tok == "." || tok == "-") continue;
        // Each '-' after a note lengthens it by a step: "D5 - - ." gives 3, which at 0.125 s a
        // step and a gate of 0.9 is 0.3375 s.
        int len = 1;
        while (s + len < steps.size() && steps[s + len] == "-") ++len;
        Voice v = base;
        float accent = 1.0f;
        if (tok == "x" || tok == "X") {
          accent = tok == "X" ? 1.0f : 0.7f;
        } else {
          float f = NoteFrequency(tok);
          if (f <= 0) {
            bad(pk, ("holds '" + tok + "', which is not a note, '.', '-', 'x' or 'X'").c_str());
            continue;
          }
          f *= std::pow(2.0f, transpose / 12.0f);
          // The note replaces the instrument's pitch but keeps the proportion of its sweep: a
          // voice going from 880 to 440 Hz plays A4 from 440 to 220.
          float ratio = base.freqStart > 0 ? base.freqEnd / base.freqStart : 1.0f;
          v.freqStart = f;
          v.freqEnd = f * ratio;
        }
        if (!fixed) v.length = static_cast<float>(len * step * gate);
        // Replaces the instrument's seed with one taken from the step's place in the track, so
        // noise differs from step to step yet comes out the same on every run.
        v.seed = static_cast<std::uint32_t>(at + s) * 7919u + 17u;
        v.Render(buf, (at + static_cast<double>(s)) * step * kSampleRate, gain * accent);
      }
    }
    at += patternSteps[pi];
  }
  // Fold the tails past the loop's end back onto its start.
  std::vector<float> loop(buf.begin(), buf.begin() + static_cast<long>(loopLen));
  // The modulo takes a tail round more than once when the loop is shorter than the extra room.
  for (size_t i = loopLen; i < buf.size(); ++i) loop[(i - loopLen) % loopLen] += buf[i];
  // An optional echo, computed round the loop so its tail also wraps: e[n] = x[n-d] + fb e[n-d].
  if (t.contains("echo") && t["echo"].is_object() && loopLen > 0) {
    const auto& e = t["echo"];
    const float delay = std::clamp(e.value("delay", 0.3f), 0.01f, 2.0f);
    const float feedback = std::clamp(e.value("feedback", 0.3f), 0.0f, 0.9f);
    const float mix = std::clamp(e.value("mix", 0.25f), 0.0f, 1.0f);
    // A delay longer than the loop is taken round it: 2 s in a loop of 1.5 s reads from 0.5 s
    // back.
    const size_t d = std::max<size_t>(1, static_cast<size_t>(delay * kSampleRate)) % loopLen;
    std::vector<float> echo(loopLen, 0.0f);
    // A few turns round the loop settle the feedback (0.9^8 is below 0.45, 0.3^8 is negligible).
    for (int pass = 0; pass < 8; ++pass)
      for (size_t n = 0; n < loopLen; ++n) {
        // Adding loopLen first keeps the unsigned subtraction from going below zero.
        size_t from = (n + loopLen - d) % loopLen;
        echo[n] = loop[from] + feedback * echo[from];
      }
    for (size_t n = 0; n < loopLen; ++n) loop[n] += mix * echo[n];
  }
  return loop;
}

}  // namespace soundgen
