// tobikage-soundgen: synthesises the sound effects and music loops from content/sound
// (effects.json: layered voices per clip; music.json: instruments and note patterns) and
// writes them as 16-bit mono WAV files. Deterministic: noise comes from seeded generators.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Sequencer.h"
#include "Voice.h"
#include "Wav.h"

namespace {

using soundgen::kSampleRate;

// Reads the whole file and parses it into out. A file that cannot be opened or parsed adds one to
// errors and prints its path. A false return makes main skip that source, but the other source is
// still processed.
bool Load(const std::filesystem::path& p, nlohmann::json& out, int& errors) {
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    ++errors;
    std::fprintf(stderr, "soundgen: data error in %s: cannot open the file\n", p.string().c_str());
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    out = nlohmann::json::parse(ss.str());
  } catch (const nlohmann::json::exception& e) {
    ++errors;
    std::fprintf(stderr, "soundgen: data error in %s: %s\n", p.string().c_str(), e.what());
    return false;
  }
  return out.is_object();
}

/// FNV-1a of a clip name: a noise seed that is the same with every compiler.
std::uint32_t Fnv1a(const std::string& s) {
  // The multiplication wraps modulo 2^32, which unsigned arithmetic guarantees. Iterating as
  // unsigned char keeps bytes above 127 from being sign-extended, which would make the hash depend
  // on the platform's char.
  std::uint32_t h = 2166136261u;
  for (unsigned char ch : s) h = (h ^ ch) * 16777619u;
  return h;
}

/// Scales the clip so its peak is `level`, with a soft knee against clipping.
void Normalise(std::vector<float>& s, float level) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  // A silent or empty clip stays as it is, since dividing by its peak would give infinity or huge
  // gain.
  if (peak <= 1e-6f) return;
  const float g = level / peak;
  // The curve maps 1 to 1 and lifts smaller values, so quiet parts gain more than loud ones. With
  // level 0.7 the loudest sample becomes tanh(0.77) / tanh(1.1), about 0.81.
  for (float& v : s) v = std::tanh(v * g * 1.1f) / std::tanh(1.1f);
}

// Ramps the end of the clip linearly to zero, walking backwards from the last sample. With n = 4
// the last four samples are scaled by 0.75, 0.5, 0.25 and 0.
void Fade(std::vector<float>& s, float seconds) {
  // The cap keeps the backward index inside clips shorter than the fade, and makes an empty clip a
  // no-op.
  size_t n = std::min(s.size(), static_cast<size_t>(seconds * kSampleRate));
  for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// Runs after levelling and fading, so the figures describe the samples handed to Wav::Write.
void Stats(const std::string& name, const std::vector<float>& s) {
  double sum = 0;
  float peak = 0;
  for (float v : s) {
    sum += v * v;
    peak = std::max(peak, std::fabs(v));
  }
  double rms = s.empty() ? 0 : std::sqrt(sum / s.size());
  std::printf("%-20s %6.2f s  peak %5.2f  rms %5.3f\n", name.c_str(), s.size() / double(kSampleRate), peak, rms);
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path src, out;
  bool stats = false;
  for (int i = 1; i < argc; ++i) {
    // An option given last without its value matches no branch and is ignored, so its path stays
    // empty and the usage check below catches it.
    if (!std::strcmp(argv[i], "--sound") && i + 1 < argc)
      src = argv[++i];
    else if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
      out = argv[++i];
    else if (!std::strcmp(argv[i], "--stats"))
      stats = true;
  }
  if (src.empty() || out.empty()) {
    std::fprintf(stderr, "usage: tobikage-soundgen --sound content/sound --out assets-gen/Sounds [--stats]\n");
    return 2;
  }
  std::filesystem::create_directories(out);
  int errors = 0;
  // Tracks sources that did not load and files that were not written, while errors counts faults
  // in the data. The two lead to different exit codes.
  bool ok = true;

  nlohmann::json fx;
  if (Load(src / "effects.json", fx, errors)) {
    const std::string file = (src / "effects.json").string();
    const float defLevel = fx.contains("level") && fx["level"].is_number() ? fx["level"].get<float>() : 0.7f;
    const nlohmann::json clips = fx.contains("clips") ? fx["clips"] : nlohmann::json::object();
    for (const auto& [name, clip] : clips.items()) {
      // Catching inside the loop limits a JSON exception to one clip, and the remaining clips are
      // still made.
      try {
        const std::string key = "clips." + name;
        if (!clip.is_object() || !clip.contains("layers") || !clip["layers"].is_array()) {
          ++errors;
          std::fprintf(stderr, "soundgen: data error in %s, key '%s': needs a 'layers' array\n", file.c_str(),
                       key.c_str());
          continue;
        }
        std::vector<soundgen::Voice> layers;
        float dur = 0;
        for (size_t i = 0; i < clip["layers"].size(); ++i) {
          soundgen::Voice v;
          // Adding the layer index gives each layer of a clip its own seed. Renaming a clip or
          // reordering its layers therefore changes the seeds.
          v.seed = Fnv1a(name) + static_cast<std::uint32_t>(i);
          v.Read(clip["layers"][i], file, key + ".layers[" + std::to_string(i) + "]", errors);
          dur = std::max(dur, v.Duration());
          layers.push_back(v);
        }
        // A level of the wrong type is counted as an error, yet the clip is still rendered, using
        // defLevel.
        if (clip.contains("level") && !clip["level"].is_number()) {
          ++errors;
          std::fprintf(stderr, "soundgen: data error in %s, key '%s.level': is not a number\n", file.c_str(),
                       key.c_str());
        }
        if (clip.contains("loop") && !clip["loop"].is_boolean()) {
          ++errors;
          std::fprintf(stderr, "soundgen: data error in %s, key '%s.loop': is not true or false\n", file.c_str(),
                       key.c_str());
        }
        // A looping clip ends exactly where its gate ends, without a fade, so it repeats cleanly.
        const bool loop = clip.contains("loop") && clip["loop"].is_boolean() && clip["loop"].get<bool>();
        float loopLen = 0;
        for (const auto& v : layers) loopLen = std::max(loopLen, v.start + v.length);
        // A one-shot gets 0.01 s beyond its longest layer, so the 0.005 s fade falls within that
        // padding. With dur 0.5 the buffer lasts 0.51 s and the fade starts at 0.505 s.
        std::vector<float> s(static_cast<size_t>((loop ? loopLen : dur + 0.01f) * kSampleRate), 0.0f);
        for (const auto& v : layers) v.Render(s, 0.0);
        Normalise(s, clip.contains("level") && clip["level"].is_number() ? clip["level"].get<float>() : defLevel);
        if (!loop) Fade(s, 0.005f);
        if (stats) Stats(name, s);
        // Write stands left of && so that it runs even after an earlier failure. With ok first,
        // one failed file would stop all later ones from being written.
        ok = soundgen::Wav::Write(out / (name + ".wav"), s, kSampleRate) && ok;
      } catch (const nlohmann::json::exception& e) {
        ++errors;
        std::fprintf(stderr, "soundgen: data error in %s, key 'clips.%s': %s\n", file.c_str(), name.c_str(), e.what());
      }
    }
  } else {
    ok = false;
  }

  nlohmann::json mu;
  if (Load(src / "music.json", mu, errors)) {
    const std::string file = (src / "music.json").string();
    std::map<std::string, soundgen::Voice> instruments;
    const nlohmann::json insts = mu.contains("instruments") ? mu["instruments"] : nlohmann::json::object();
    for (const auto& [name, def] : insts.items()) {
      soundgen::Voice v;
      v.Read(def, file, "instruments." + name, errors);
      instruments[name] = v;
    }
    // Created after the loop above, once all instruments have been read.
    soundgen::Sequencer seq(instruments, file);
    const nlohmann::json tracks = mu.contains("tracks") ? mu["tracks"] : nlohmann::json::object();
    for (const auto& [name, track] : tracks.items()) {
      if (!track.is_object()) {
        ++errors;
        std::fprintf(stderr, "soundgen: data error in %s, key 'tracks.%s': is not an object\n", file.c_str(),
                     name.c_str());
        continue;
      }
      std::vector<float> s;
      try {
        s = seq.Render(track, "tracks." + name, errors);
      } catch (const nlohmann::json::exception& e) {
        ++errors;
        std::fprintf(stderr, "soundgen: data error in %s, key 'tracks.%s': %s\n", file.c_str(), name.c_str(), e.what());
        continue;
      }
      // A track that rendered no samples gets no file, and ok is left unchanged.
      if (s.empty()) continue;
      Normalise(s, track.contains("level") && track["level"].is_number() ? track["level"].get<float>() : 0.6f);
      if (stats) Stats(name, s);
      ok = soundgen::Wav::Write(out / (name + ".wav"), s, kSampleRate) && ok;
    }
  } else {
    ok = false;
  }
  // Every clip that could be made was written; bad sources still fail the build.
  if (errors) {
    std::fprintf(stderr, "soundgen: %d data error(s) reported above\n", errors);
    return 3;
  }
  return ok ? 0 : 1;
}
