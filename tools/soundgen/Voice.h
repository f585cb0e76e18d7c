// One synthesised sound layer: an oscillator (square, saw, triangle, sine or noise) with a
// pitch sweep, arpeggio and vibrato, an ADSR envelope and a sweeping one-pole low-pass filter,
// read from its JSON description in content/sound.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;

struct Voice {
  std::string wave = "square";
  float duty = 0.5f;
  float freqStart = 440, freqEnd = 440;  ///< Hz; the sweep runs over the gate length
  bool expSweep = true;
  float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.08f;  ///< seconds, level 0..1
  float length = 0.2f;  ///< gate length in seconds (attack, decay and sustain fit in it)
  float volume = 0.5f;
  float start = 0;         ///< delay from the clip's start, seconds
  std::vector<float> arp;  ///< semitone offsets cycled at arpRate
  float arpRate = 20;
  float vibratoRate = 0, vibratoDepth = 0;  ///< Hz, semitones
  float lowpassStart = 0, lowpassEnd = 0;   ///< Hz; 0 = no filter
  float noiseRate = 0;                      ///< noise: sample-and-hold rate in Hz (0 = white)
  int repeat = 1;                           ///< echoes of the layer
  float repeatInterval = 0.1f, repeatPitch = 0, repeatGain = 0.6f;
  std::uint32_t seed = 1;

  /// Reads the keys present in obj over the current values; bad keys are reported against
  /// file/key and keep their value.
  void Read(const nlohmann::json& obj, const std::string& file, const std::string& key, int& errors);
  /// Adds the layer (with its echoes) into out at sample offset `at`, scaled by gain.
  void Render(std::vector<float>& out, double at, float gain = 1.0f) const;
  /// Seconds from the layer's start to the end of its last echo's release.
  float Duration() const;

 private:
  void RenderOnce(std::vector<float>& out, double at, float gain, float pitchMul) const;
};

}  // namespace soundgen
