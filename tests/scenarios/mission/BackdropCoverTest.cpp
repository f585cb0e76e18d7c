// The backdrop fills the whole view whatever the window's shape and wherever the camera is: no
// pixel at a frame's edges shows the camera's clear colour when a mission starts (directly, and
// from the menu after an earlier run took the camera far to the right), while the ninja drops in
// and at the top of a double jump, at 16:9, 4:3, 21:9, 3:1, a phone's size and a tall narrow
// window. The pictures are the real executable's frames (the headless picture path); on the
// tall window the intro card's texts must also stay on screen, whole and apart.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/menus/MenuSave.h"
#include "scenarios/mission/ScenarioSupport.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

using scenario::At;

// Scenes/Camera's clear colour.
constexpr Uint8 kClear[3] = {0x1b, 0x1f, 0x3a};

/// The pixels along the picture's four edges that show the clear colour.
int ClearAtEdges(const std::string& png) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return -1;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return -1;
  int count = 0;
  const auto clearAt = [&](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return std::abs(p[0] - kClear[0]) <= 2 && std::abs(p[1] - kClear[1]) <= 2 && std::abs(p[2] - kClear[2]) <= 2;
  };
  for (int x = 0; x < s->w; ++x) count += clearAt(x, 0) + clearAt(x, s->h - 1);
  for (int y = 1; y + 1 < s->h; ++y) count += clearAt(0, y) + clearAt(s->w - 1, y);
  SDL_FreeSurface(s);
  return count;
}

struct Shot {
  long long frame;
  const char* name;
};

void ExpectCovered(const char* size, const std::vector<std::string>& args, const std::string& input,
                   const std::vector<Shot>& shots, const char* run, bool layoutAtFirst = false) {
  SCOPED_TRACE(std::string(run) + " " + size);
  testsupport::TempDir dir;
  scenario::WriteSave(dir.path() / "data", {});
  std::string script = input;
  long long last = 0;
  std::vector<std::string> files;
  for (const Shot& s : shots) {
    files.push_back(scenario::ShotPath("backdrop", std::string(run) + "_" + s.name + "_" + size + ".png"));
    script += At(s.frame, "screenshot " + files.back());
    last = std::max(last, s.frame);
  }
  if (layoutAtFirst) script += At(shots.front().frame, "layout card");
  std::vector<std::string> all = args;
  all.insert(all.end(),
             {"--window", size, "--frames", std::to_string(last + 1), "--script", menutest::Script(dir, script)});
  const testsupport::GameRun game = testsupport::RunGame(dir.path(), all);
  ASSERT_EQ(game.exitCode, 0) << game.output;
  for (size_t i = 0; i < shots.size(); ++i)
    EXPECT_EQ(ClearAtEdges(files[i]), 0) << shots[i].name << ": the clear colour shows at the edges of " << files[i];
  if (layoutAtFirst) {
    const nlohmann::json& l = game.report["layouts"]["card"]["textLayout"];
    EXPECT_EQ(l["offScreen"], nlohmann::json::array()) << l.dump();
    EXPECT_EQ(l["overflowing"], nlohmann::json::array()) << l.dump();
    EXPECT_EQ(l["overlapping"], nlohmann::json::array()) << l.dump();
  }
}

const char* const kSizes[] = {"1280x720", "1024x768", "1680x720", "2160x720", "800x360", "600x900"};

TEST(BackdropCover, AMissionStartedDirectlyAndADoubleJumpShowNoClearColour) {
  // Two jumps in a row from the ground: the camera rises to the top of its band.
  const std::string jumps =
      At(100, "key down Space") + At(104, "key up Space") + At(118, "key down Space") + At(122, "key up Space");
  for (const char* size : kSizes)
    ExpectCovered(size, {"--mission", "1"}, jumps,
                  {{2, "start"}, {30, "dropIn"}, {132, "doubleJump"}, {140, "jumpTop"}, {150, "falling"}}, "direct");
}

TEST(BackdropCover, AMissionStartedFromTheMenuAfterARunShowsNoClearColour) {
  // A first mission run for a while, left from the pause screen, then the intro card of another.
  const std::string input = At(20, "click PlayButton") + At(40, "click Mission0") + At(60, "click StartButton") +
                            At(400, "back") + At(420, "click QuitMissionButton") + At(460, "click Mission1");
  for (const char* size : kSizes)
    ExpectCovered(size, {"--seed", "3"}, input, {{500, "secondIntro"}, {520, "secondIntroSettled"}}, "menu", true);
}

}  // namespace
