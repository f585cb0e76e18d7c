// Checks the generated art and sound against the data that names them: every animation asset
// names sprites that exist in the built atlases, every sprite holds visible pixels, every clip
// of the sound table exists as a playable, audible WAV file.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/assets/Resources.h"
#include "services/SoundEffectList.h"

namespace fs = std::filesystem;

namespace {

// Hand-written data is read from kAssets and built atlases from kGenerated. Sound and music paths
// are the exception: the tests put those through engine::Resources::Resolve, as they are written
// in the data.
const fs::path kAssets = TOBIKAGE_ASSET_DIR;
const fs::path kGenerated = TOBIKAGE_GEN_ASSET_DIR;

// Never throws on bad content. A file that can't be opened leaves the text empty, and empty or
// malformed text parses to a discarded value, which is neither object, array nor string. Callers
// therefore test is_object() to notice a failed read.
nlohmann::json ReadJson(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str(), nullptr, false);
}

// The png stays null when the index names no texture or the image does not load, so a test must
// check it before touching pixels. The unique_ptr also makes a Sheet movable but not copyable.
struct Sheet {
  nlohmann::json index;
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> png{nullptr, &SDL_FreeSurface};
};

/// Loads every atlas of assets-gen/Atlases once: its index and its pixels as RGBA.
const std::map<std::string, Sheet>& Atlases() {
  // The lambda runs on the first call only, so the images are decoded once and iterators into the
  // map stay good for the rest of the run.
  static std::map<std::string, Sheet> atlases = [] {
    std::map<std::string, Sheet> out;
    const fs::path dir = kGenerated / "Atlases";
    // directory_iterator throws on a missing directory. An empty map instead lets
    // EveryAtlasIndexMatchesItsTexture fail with its hint about the art step.
    if (!fs::exists(dir)) return out;
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.path().extension() != ".json") continue;
      Sheet s;
      s.index = ReadJson(e.path());
      if (s.index.is_object() && s.index.contains("texture") && s.index["texture"].is_string()) {
        SDL_Surface* raw = IMG_Load((dir / s.index["texture"].get<std::string>()).string().c_str());
        if (raw) {
          // RGBA32 fixes the byte order in memory as R, G, B, A on every platform, so the tests
          // can read alpha as byte 3 of a pixel. The conversion returns a new surface, which is
          // why the loaded one is freed separately.
          s.png.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
          SDL_FreeSurface(raw);
        }
      }
      // A sheet with a bad index or no image is still added, so the atlas test can fail on it by
      // name. The key is the file stem, which is also the part before the slash in an
      // "ATLAS/SPRITE" reference.
      out.emplace(e.path().stem().string(), std::move(s));
    }
    return out;
  }();
  return atlases;
}

/// The animation assets by name.
std::map<std::string, nlohmann::json> Animations() {
  // Read afresh and returned by value on each call, so a test may use the inserting operator[] on
  // its own copy. A file with broken JSON keeps its entry and is caught by the is_object check in
  // EveryAnimationNamesExistingSprites.
  std::map<std::string, nlohmann::json> out;
  for (const auto& e : fs::directory_iterator(kAssets / "Animations"))
    if (e.path().extension() == ".json") out[e.path().stem().string()] = ReadJson(e.path());
  return out;
}

// Splits at the first slash: "shuriken/trail_x" looks for sprite "trail_x" in atlas "shuriken". A
// reference without a slash or with an unknown atlas counts as missing.
bool SpriteExists(const std::string& ref) {
  auto slash = ref.find('/');
  if (slash == std::string::npos) return false;
  auto it = Atlases().find(ref.substr(0, slash));
  if (it == Atlases().end()) return false;
  const auto& sprites = it->second.index["sprites"];
  return sprites.is_object() && sprites.contains(ref.substr(slash + 1));
}

// channels doubles as the success flag of ReadWav, so test it before using the other fields. For
// more than one channel the samples would be interleaved.
struct Clip {
  int channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

/// Reads a PCM WAV file; channels stays 0 when it is not one.
Clip ReadWav(const fs::path& p) {
  Clip c;
  std::ifstream in(p, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Joins four little-endian bytes. The step through unsigned char keeps bytes of 0x80 and above
  // from being sign-extended over the others: 44 AC 00 00 in hex gives 0xAC44, which is 44100.
  // Neither this nor u16 checks the offset, so the caller must know the bytes are there.
  auto u32 = [&](size_t o) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[o]) | static_cast<unsigned char>(b[o + 1]) << 8 |
                                      static_cast<unsigned char>(b[o + 2]) << 16 |
                                      static_cast<unsigned char>(b[o + 3]) << 24);
  };
  auto u16 = [&](size_t o) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[o]) | static_cast<unsigned char>(b[o + 1]) << 8);
  };
  // 44 bytes is the smallest plain PCM file: 12 for the RIFF header, 24 for the fmt chunk and 8
  // for the data chunk's header. Testing the size first also covers the two tag reads that follow.
  if (b.size() < 44 || std::string(b.data(), 4) != "RIFF" || std::string(b.data() + 8, 4) != "WAVE") return c;
  // Chunks start after "RIFF", the file size and "WAVE", four bytes each. They are walked one by
  // one because other chunks may stand between fmt and data.
  size_t at = 12;
  bool fmt = false;
  while (at + 8 <= b.size()) {
    std::string id(b.data() + at, 4);
    std::uint32_t len = u32(at + 4);
    // The offsets count from the chunk's start, with its 8-byte header included: format at 8,
    // channels at 10, rate at 12, bits at 22. The last of these ends at 24, hence the size check.
    if (id == "fmt " && len >= 16 && at + 24 <= b.size()) {
      if (u16(at + 8) != 1) return c;  // PCM only
      c.channels = u16(at + 10);
      c.rate = static_cast<int>(u32(at + 12));
      c.bits = u16(at + 22);
      fmt = true;
    } else if (id == "data" && fmt) {
      // The declared length is cut to the bytes really left, so a truncated file yields fewer
      // samples and no read past the buffer. Samples are decoded as 16-bit whatever the header
      // says, and an odd last byte is dropped.
      size_t n = std::min<size_t>(len, b.size() - at - 8) / 2;
      c.samples.resize(n);
      for (size_t i = 0; i < n; ++i) c.samples[i] = static_cast<std::int16_t>(u16(at + 8 + i * 2));
      return c;
    }
    // RIFF pads chunks to an even size without counting the pad byte in the length: a chunk of 5
    // bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + len + (len & 1);
  }
  // Reached when no data chunk followed a fmt chunk. The fmt chunk may already have set channels,
  // so it is put back to 0 to report failure.
  c.channels = 0;
  return c;
}

}  // namespace

// A failed ASSERT leaves the whole test, so the first atlas with a structural fault hides those
// after it, while the EXPECT checks go on to the next sprite.
TEST(ContentAtlases, EveryAtlasIndexMatchesItsTexture) {
  ASSERT_FALSE(Atlases().empty()) << "no atlases in " << (kGenerated / "Atlases") << ": was the build's art step run?";
  for (const auto& [name, s] : Atlases()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(s.index.is_object());
    // value() with a default turns a missing key into a plain mismatch here, where at() would
    // throw.
    EXPECT_EQ(s.index.value("texture", ""), name + ".png");
    EXPECT_EQ(s.index.value("pixelsPerUnit", 0), 100);
    ASSERT_TRUE(s.png) << "texture does not load";
    ASSERT_TRUE(s.index["sprites"].is_object());
    EXPECT_FALSE(s.index["sprites"].empty());
    for (const auto& [sprite, d] : s.index["sprites"].items()) {
      SCOPED_TRACE(sprite);
      ASSERT_TRUE(d["rect"].is_array() && d["rect"].size() == 4);
      int x = d["rect"][0], y = d["rect"][1], w = d["rect"][2], h = d["rect"][3];
      // Must hold before the pixel loop, which indexes the surface by these numbers. A rect may
      // touch the edge: in a sheet 256 wide, x = 240 with w = 16 gives 256 and passes.
      ASSERT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= s.png->w && y + h <= s.png->h);
      float px = d["pivot"][0], py = d["pivot"][1];
      EXPECT_TRUE(px >= 0 && px <= 1 && py >= 0 && py <= 1);
      // A sprite with no visible pixel is a hole in the art.
      bool visible = false;
      // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond w * 4. Both
      // loops end at the first pixel with alpha above 0.
      for (int j = y; j < y + h && !visible; ++j) {
        const auto* row = static_cast<const std::uint8_t*>(s.png->pixels) + j * s.png->pitch;
        for (int i = x; i < x + w && !visible; ++i) visible = row[i * 4 + 3] > 0;
      }
      EXPECT_TRUE(visible) << "sprite is fully transparent";
    }
  }
}

TEST(ContentAtlases, EveryMissionTypeHasABackdropWithLayers) {
  for (const std::string type : {"temple", "bamboo", "fuji", "village", "forest", "gardens"}) {
    SCOPED_TRACE(type);
    auto it = Atlases().find("bg_" + type);
    ASSERT_NE(it, Atlases().end());
    const auto& sprites = it->second.index["sprites"];
    ASSERT_TRUE(sprites.contains("background"));
    EXPECT_GE(sprites["background"]["rect"][3].get<int>(), 240) << "the background must cover the 240 px view";
    // One layer of the three is enough, since a backdrop need not use them all. The background
    // itself is required.
    int layers = 0;
    for (const std::string l : {"layer1", "layer2", "layer3"})
      if (sprites.contains(l)) ++layers;
    EXPECT_GE(layers, 1);
  }
}

// The win and failed screens stretch their sunset over the panel by a factor that is not whole,
// so a dithered sky would come out as uneven stripes: each sky row is a single colour, and the sky
// still runs from one shade to another.
TEST(ContentAtlases, TheResultScreensSunsetHasABlendedUnditheredSky) {
  auto it = Atlases().find("ui_backgrounds");
  ASSERT_NE(it, Atlases().end());
  const SDL_Surface* png = it->second.png.get();
  ASSERT_TRUE(png);
  const auto& rect = it->second.index["sprites"]["menu_bg"]["rect"];
  ASSERT_TRUE(rect.is_array() && rect.size() == 4);
  const int x = rect[0], y = rect[1], w = rect[2];
  // Coordinates are relative to the sprite, not the sheet. All four channels come back as an
  // array, so one comparison covers colour and alpha and a failure prints the values.
  auto pixel = [&](int i, int j) {
    const auto* p = static_cast<const std::uint8_t*>(png->pixels) + (y + j) * png->pitch + (x + i) * 4;
    return std::array<std::uint8_t, 4>{p[0], p[1], p[2], p[3]};
  };
  // The top rows are clear of clouds and towers.
  for (int j = 0; j < 24; ++j)
    for (int i = 1; i < w; ++i) ASSERT_EQ(pixel(i, j), pixel(0, j)) << "row " << j << " differs at column " << i;
  // The loop above has shown each row to be one colour, so column 0 can speak for the whole row
  // here.
  EXPECT_NE(pixel(0, 0), pixel(0, 23));
}

TEST(ContentAnimations, EveryAnimationNamesExistingSprites) {
  auto anims = Animations();
  ASSERT_FALSE(anims.empty());
  for (const auto& [file, a] : anims) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(a.is_object()) << "not valid JSON";
    EXPECT_EQ(a.value("name", ""), file) << "the asset's name must be its file name";
    ASSERT_TRUE(a["sprites"].is_array());
    ASSERT_FALSE(a["sprites"].empty());
    // is_string() has to come first, because get<std::string>() throws on another type. The &&
    // stops before it.
    for (const auto& s : a["sprites"]) EXPECT_TRUE(s.is_string() && SpriteExists(s.get<std::string>())) << s;
    EXPECT_GT(a.value("framesPerSec", 0.0), 0.0);
    ASSERT_TRUE(a["loop"].is_boolean());
    // The default of -1 makes a missing index fail the range check below. With 4 sprites the valid
    // values are 0 to 3.
    int reset = a.value("loopResetIndex", -1);
    EXPECT_TRUE(reset >= 0 && reset < static_cast<int>(a["sprites"].size()));
  }
}

// The list is kept by hand: a name that a component starts to play is covered only once it is
// added here.
TEST(ContentAnimations, EveryAnimationTheGamePlaysExists) {
  // Names the game's components play by name (ninja, companions, enemies, cannons, mission
  // objects, movers, pick-ups, effects, result screen).
  const std::vector<std::string> played = {"ninja_run",
                                           "ninja_roll",
                                           "ninja_jump",
                                           "ninja_slide",
                                           "ninja_shuriken",
                                           "ninja_stand",
                                           "ninja_damage",
                                           "ninja_damage_land",
                                           "ninja_jump_finish",
                                           "ninja_dive_attack",
                                           "ninja_dive_attack_land",
                                           "ninja_slide_trail",
                                           "ninja_win",
                                           "ninja_magnet_powerup",
                                           "win_ninja",
                                           "lose_ninja",
                                           "win_shine",
                                           "goomba_run",
                                           "enemy_tengu",
                                           "test_enemy",
                                           "cannon",
                                           "cannon_ignite",
                                           "cannon_fire",
                                           "cannon_flying",
                                           "cannon_ball",
                                           "lantern_flicker",
                                           "wood_propeller",
                                           "lantern_propeller",
                                           "lantern_prop_flicker",
                                           "gold_idle",
                                           "pickup_magnet_idle",
                                           "pickup_seekers_idle",
                                           "explosion_small",
                                           "explosion_big",
                                           "explosion_blue"};
  auto anims = Animations();
  for (const auto& n : played) EXPECT_TRUE(anims.count(n)) << n;
}

TEST(ContentAnimations, NonLoopingActionsHaveAFiniteLength) {
  // The ninja waits for these to end (attack rate, damage hop, dive landing, result screen).
  auto anims = Animations();
  for (const std::string n :
       {"ninja_shuriken", "ninja_damage", "ninja_damage_land", "ninja_dive_attack_land", "win_ninja", "explosion_small",
        "explosion_big", "explosion_blue", "cannon", "cannon_fire"}) {
    SCOPED_TRACE(n);
    // Must stop here when the name is missing: operator[] on the map would otherwise insert an
    // empty entry and the lines below would read from that.
    ASSERT_TRUE(anims.count(n));
    EXPECT_FALSE(anims[n]["loop"].get<bool>());
    // Frames divided by frames per second: 6 sprites at 12 per second last 0.5 s. Both bounds
    // below are exclusive.
    double seconds = anims[n]["sprites"].size() / anims[n]["framesPerSec"].get<double>();
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 1.5);
  }
}

TEST(ContentAnimations, AtLeastEightShurikenDesignsEachWithATrail) {
  int designs = 0;
  for (const auto& [file, a] : Animations()) {
    // rfind with position 0 can match only at the start, so it works as a starts-with test.
    // shuriken_hit shares the prefix but is not counted as a design.
    if (file.rfind("shuriken_", 0) != 0 || file == "shuriken_hit") continue;
    ++designs;
    // "shuriken_" is 9 characters long, so what remains is the design's name, which its trail
    // sprite repeats after "trail_".
    std::string design = file.substr(9);
    EXPECT_TRUE(SpriteExists("shuriken/trail_" + design)) << design;
    EXPECT_TRUE(a["loop"].get<bool>()) << design;
  }
  EXPECT_GE(designs, 8);
}

/// Calls f(file, string) for every string value in every JSON file under assets/.
template <typename F>
void ForEachAssetString(F f) {
  // A std::function, because the lambda has to call itself. Looping over a JSON object visits its
  // values, so keys never reach f, and a file that failed to parse matches neither branch and adds
  // nothing.
  std::function<void(const fs::path&, const nlohmann::json&)> walk = [&](const fs::path& file,
                                                                         const nlohmann::json& j) {
    if (j.is_string()) {
      f(file, j.get<std::string>());
    } else if (j.is_array() || j.is_object()) {
      for (const auto& v : j) walk(file, v);
    }
  };
  for (const auto& e : fs::recursive_directory_iterator(kAssets))
    if (e.is_regular_file() && e.path().extension() == ".json") walk(e.path(), ReadJson(e.path()));
}

TEST(ContentReferences, EverySpriteAndAnimationTheDataNamesExists) {
  // Templates, catalogues and screens name sprites as "ATLAS/SPRITE" and animations as
  // "Animations/NAME" or in an animator's "anims" list.
  auto anims = Animations();
  // Counts the sprite references found, so the test can't pass merely because the walk matched
  // nothing.
  int sprites = 0;
  ForEachAssetString([&](const fs::path& file, const std::string& s) {
    auto slash = s.find('/');
    // Only strings with exactly one slash are candidates. "Missions/LevelGroups/Easy" has two and
    // is left out here, and a head that is neither "Animations" nor a known atlas is taken for
    // some other path.
    if (slash == std::string::npos || s.find('/', slash + 1) != std::string::npos) return;
    const std::string head = s.substr(0, slash), tail = s.substr(slash + 1);
    if (head == "Animations") {
      EXPECT_TRUE(anims.count(tail)) << file << " names " << s;
    } else if (Atlases().count(head)) {
      ++sprites;
      EXPECT_TRUE(SpriteExists(s)) << file << " names " << s;
    }
  });
  EXPECT_GT(sprites, 0);
  // A second pass is needed because names in an "anims" list are bare, without a slash, and the
  // first pass skips those.
  for (const auto& e : fs::recursive_directory_iterator(kAssets / "Templates")) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
      if (j.is_object()) {
        if (j.contains("anims") && j["anims"].is_array()) {
          for (const auto& n : j["anims"]) {
            EXPECT_TRUE(n.is_string() && anims.count(n.get<std::string>())) << e.path() << " plays " << n;
          }
        }
        // Goes on into the members whether or not this object had "anims", so lists in nested
        // objects are found too.
        for (const auto& v : j) walk(v);
      } else if (j.is_array()) {
        for (const auto& v : j) walk(v);
      }
    };
    walk(ReadJson(e.path()));
  }
}

TEST(ContentSounds, SoundListHasEveryFieldAndEveryClipIsAudible) {
  nlohmann::json list = ReadJson(kAssets / "Sounds" / "SoundEffectList.json");
  ASSERT_TRUE(list.is_object());
  // Every field the game's sound list declares, and no other.
  EXPECT_EQ(list.size(), std::size(SoundEffectList::kFieldNames));
  for (const std::string_view name : SoundEffectList::kFieldNames) {
    const std::string field(name);
    SCOPED_TRACE(field);
    ASSERT_TRUE(list.contains(field) && list[field].is_string());
    fs::path file = engine::Resources::Resolve(list[field].get<std::string>());
    ASSERT_FALSE(file.empty()) << list[field] << " does not resolve";
    Clip c = ReadWav(file);
    ASSERT_EQ(c.channels, 1);
    EXPECT_EQ(c.rate, 44100);
    EXPECT_EQ(c.bits, 16);
    // The number of samples is the number of frames only because the clip was just checked to be
    // mono: 22050 samples at 44100 make 0.5 s.
    double seconds = static_cast<double>(c.samples.size()) / c.rate;
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 4.0);
    int peak = 0;
    double sum = 0;
    for (auto s : c.samples) {
      // Taken as int, -32768 becomes 32768, which the clipping check below catches as well as
      // 32767.
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      // Summed as double, since the square of one loud sample is already near 1.07e9 and two of
      // them would overflow an int.
      sum += static_cast<double>(s) * s;
    }
    EXPECT_GT(peak, 32767 / 4) << "too quiet to hear";
    EXPECT_LT(peak, 32767) << "clipped";
    // The root mean square must exceed about 655. It catches what the peak check lets through: one
    // sample of 20000 in a silent second has a good peak but a mean of only about 95.
    EXPECT_GT(std::sqrt(sum / c.samples.size()), 32767 * 0.02) << "mostly silent";
  }
}

TEST(ContentSounds, MusicLoopsExistAndLoop) {
  nlohmann::json list = ReadJson(kAssets / "Sounds" / "MusicList.json");
  ASSERT_TRUE(list.is_object());
  // Unlike the sound list, the music list may hold further fields; these three are the ones that
  // must be there.
  for (const std::string field : {"menuMusic", "inGameMusic", "inGameFastMusic"}) {
    SCOPED_TRACE(field);
    ASSERT_TRUE(list.contains(field));
    fs::path file = engine::Resources::Resolve(list[field].get<std::string>());
    ASSERT_FALSE(file.empty());
    Clip c = ReadWav(file);
    ASSERT_EQ(c.channels, 1);
    double seconds = static_cast<double>(c.samples.size()) / c.rate;
    EXPECT_GT(seconds, 8.0);
    // A seamless loop: the last and first samples meet without a jump.
    int jump = std::abs(static_cast<int>(c.samples.back()) - static_cast<int>(c.samples.front()));
    EXPECT_LT(jump, 32767 / 4);
  }
}
