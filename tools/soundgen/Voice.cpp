/*
 * Reads a sound layer from JSON and synthesises it sample by sample. Read overlays the given keys
 * on the current fields and then clamps timing and repeat values that the synthesis relies on.
 * Render plays the layer once per repeat, working out each one's offset, gain and pitch, and
 * RenderOnce mixes that one into the caller's buffer. There every sample goes through the same
 * chain: pitch, oscillator, filter, envelope, then addition to what the buffer already holds.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace soundgen {

namespace {

void Bad(const std::string& file, const std::string& key, const char* what, int& errors) {
  ++errors;
  std::fprintf(stderr, "soundgen: data error in %s, key '%s': %s\n", file.c_str(), key.c_str(), what);
}

// Semitones to a frequency factor: 12 doubles, -12 halves, and fractions work too.
float Semis(float s) { return std::pow(2.0f, s / 12.0f); }

}  // namespace

void Voice::Read(const nlohmann::json& o, const std::string& file, const std::string& key, int& errors) {
  if (!o.is_object()) {
    Bad(file, key, "is not an object", errors);
    return;
  }
  auto num = [&](const char* k, float& f) {
    auto it = o.find(k);
    if (it == o.end()) return;
    if (it->is_number())
      f = it->get<float>();
    else
      Bad(file, key + "." + k, "is not a number", errors);
  };
  // A single number sets both ends, so a "freq" of 440 holds the pitch flat while [880, 440]
  // sweeps down.
  auto pair = [&](const char* k, float& a, float& b) {
    auto it = o.find(k);
    if (it == o.end()) return;
    if (it->is_number()) {
      a = b = it->get<float>();
    } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
      a = (*it)[0].get<float>();
      b = (*it)[1].get<float>();
    } else {
      Bad(file, key + "." + k, "is not a number or [from, to]", errors);
    }
  };
  if (o.contains("wave")) {
    const auto& w = o["wave"];
    if (w.is_string() && (w == "square" || w == "saw" || w == "triangle" || w == "sine" || w == "noise"))
      wave = w.get<std::string>();
    else
      Bad(file, key + ".wave", "is not one of square, saw, triangle, sine, noise", errors);
  }
  if (o.contains("curve")) expSweep = o["curve"] != "linear";
  num("duty", duty);
  pair("freq", freqStart, freqEnd);
  num("attack", attack);
  num("decay", decay);
  num("sustain", sustain);
  num("release", release);
  num("length", length);
  num("volume", volume);
  num("start", start);
  num("arpRate", arpRate);
  pair("lowpass", lowpassStart, lowpassEnd);
  num("noiseRate", noiseRate);
  if (o.contains("vibrato")) pair("vibrato", vibratoRate, vibratoDepth);
  if (o.contains("arp")) {
    // A given list replaces the earlier one instead of extending it; entries that are not numbers
    // are reported and left out.
    arp.clear();
    if (o["arp"].is_array())
      for (const auto& v : o["arp"])
        if (v.is_number())
          arp.push_back(v.get<float>());
        else
          Bad(file, key + ".arp", "holds a value that is not a number", errors);
    else
      Bad(file, key + ".arp", "is not an array", errors);
  }
  if (o.contains("repeat")) {
    const auto& r = o["repeat"];
    if (r.is_object()) {
      // Goes through a float so that rn can read it like the others; the fraction is then dropped
      // and the result is at least 1.
      float count = static_cast<float>(repeat);
      auto rn = [&](const char* k, float& f) {
        if (r.contains(k) && r[k].is_number())
          f = r[k].get<float>();
        else if (r.contains(k))
          Bad(file, key + ".repeat." + k, "is not a number", errors);
      };
      rn("count", count);
      rn("interval", repeatInterval);
      rn("pitch", repeatPitch);
      rn("gain", repeatGain);
      repeat = std::max(1, static_cast<int>(count));
    } else {
      Bad(file, key + ".repeat", "is not an object", errors);
    }
  }
  if (o.contains("seed") && o["seed"].is_number_unsigned()) seed = o["seed"].get<std::uint32_t>();
  // Bounds that keep a mistyped value from asking for hours of audio.
  length = std::clamp(length, 0.001f, 30.0f);
  // The lower limits above zero on length, attack and release also keep RenderOnce from dividing
  // by zero.
  attack = std::clamp(attack, 0.0005f, 10.0f);
  decay = std::clamp(decay, 0.0f, 10.0f);
  release = std::clamp(release, 0.001f, 10.0f);
  start = std::clamp(start, 0.0f, 30.0f);
  repeat = std::min(repeat, 64);
  repeatInterval = std::clamp(repeatInterval, 0.0f, 5.0f);
}

// Includes the start delay. With no delay, 3 repeats 0.1 s apart, a length of 0.2 and a release of
// 0.08 it gives 0.48 s.
float Voice::Duration() const { return start + (repeat - 1) * repeatInterval + length + release; }

// The count includes the first strike. Gain shrinks by repeatGain each time (1, 0.6, 0.36), while
// pitch moves by repeatPitch semitones per repeat, counted from the first.
void Voice::Render(std::vector<float>& out, double at, float gain) const {
  float g = gain;
  for (int r = 0; r < repeat; ++r) {
    RenderOnce(out, at + (start + r * repeatInterval) * kSampleRate, g, Semis(repeatPitch * r));
    g *= repeatGain;
  }
}

void Voice::RenderOnce(std::vector<float>& out, double at, float gain, float pitchMul) const {
  const int total = static_cast<int>((length + release) * kSampleRate);
  const int first = static_cast<int>(at);
  // Position within the cycle, from 0 to 1. It is accumulated because the frequency changes from
  // sample to sample, and working it out from the time alone would make the wave jump.
  double phase = 0;
  float lp = 0, held = 0;
  // Starts full so that held noise draws its first value at once.
  double holdPhase = 1;
  std::uint32_t rng = seed * 2654435761u + 12345u;
  auto noise = [&rng]() {
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    // The top 24 bits scaled to the range from -1 to just below 1.
    return static_cast<float>(rng >> 8) / 8388608.0f - 1.0f;
  };
  float releaseFrom = 0;
  for (int i = 0; i < total; ++i) {
    int idx = first + i;
    if (idx < 0) continue;
    if (idx >= static_cast<int>(out.size())) break;
    float t = static_cast<float>(i) / kSampleRate;
    // Stays at 1 after the gate, so the release rings at the sweep's end pitch.
    float u = std::min(t / length, 1.0f);
    // The exponential sweep needs both ends above zero for its ratio; otherwise the sweep is
    // linear. Halfway from 880 to 220 Hz the first gives 440, the second 550.
    float f = expSweep && freqStart > 0 && freqEnd > 0 ? freqStart * std::pow(freqEnd / freqStart, u)
                                                       : freqStart + (freqEnd - freqStart) * u;
    f *= pitchMul;
    // With offsets 0, 4, 7 at a rate of 20, time 0.12 s gives index 2, so 7 semitones up.
    if (!arp.empty()) f *= Semis(arp[static_cast<size_t>(t * arpRate) % arp.size()]);
    if (vibratoDepth != 0) f *= Semis(vibratoDepth * std::sin(6.2831853f * vibratoRate * t));
    phase += f / kSampleRate;
    phase -= std::floor(phase);
    float s;
    if (wave == "square")
      s = phase < duty ? 1.0f : -1.0f;
    else if (wave == "saw")
      s = static_cast<float>(2.0 * phase - 1.0);
    else if (wave == "triangle")
      s = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    else if (wave == "sine")
      s = std::sin(static_cast<float>(6.2831853 * phase));
    else {
      if (noiseRate <= 0) {
        s = noise();
      } else {
        holdPhase += noiseRate * pitchMul / kSampleRate * (f / std::max(freqStart, 1.0f));
        if (holdPhase >= 1) {
          holdPhase -= std::floor(holdPhase);
          held = noise();
        }
        s = held;
      }
    }
    if (lowpassStart > 0) {
      float cut = lowpassStart + (lowpassEnd - lowpassStart) * u;
      // The share of the gap to the input closed per sample, about 0.13 for a 1000 Hz cutoff. The
      // 20 Hz floor keeps the filter from freezing at its last value.
      float a = 1.0f - std::exp(-6.2831853f * std::max(cut, 20.0f) / kSampleRate);
      lp += a * (s - lp);
      s = lp;
    }
    float env;
    if (t < attack)
      env = t / attack;
    else if (t < attack + decay)
      env = 1.0f - (1.0f - sustain) * (t - attack) / std::max(decay, 1e-4f);
    else if (t < length)
      env = sustain;
    else
      env = 0;
    // Remembers the last level inside the gate, so a note that ends during its attack or decay
    // fades from there without a jump: an attack of 0.1 s cut at 0.05 s releases from about half
    // level.
    if (t < length)
      releaseFrom = env;
    else
      env = releaseFrom * std::max(0.0f, 1.0f - (t - length) / release);
    out[idx] += s * env * volume * gain;
  }
}

}  // namespace soundgen
