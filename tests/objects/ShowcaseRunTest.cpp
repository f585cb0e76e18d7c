// A headless run of the real ninja through the showcase section (one of each level object),
// throwing stars as it goes, with pictures at chosen frames. Set OBJECTS_SHOWCASE_DIR to keep
// the pictures; otherwise they go to the test's own temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "level/RunState.h"
#include "level/SectionPlacement.h"
#include "objects/ObjectScene.h"
#include "presentation/CameraFollow.h"

namespace objtest {
namespace {

TEST_F(ObjectScene, TheNinjaRunsThroughOneOfEachObject) {
  engine::Renderer renderer(*world);
  ASSERT_TRUE(renderer.Open(engine::RenderDevice::Backend::Offscreen, 1280, 720));
  const char* keep = std::getenv("OBJECTS_SHOWCASE_DIR");
  const std::filesystem::path dir = keep ? std::filesystem::path(keep) : saves.path();

  DropNinja(0.0f);
  PlayerMissionData::SetHealth(99);
  if (auto* follow = camera->GetComponent<CameraFollow>()) follow->target = &ninja->transform();
  const std::vector<std::uint8_t> bytes = LevelManager::LoadSectionResource("ObjectsShowcase");
  ASSERT_FALSE(bytes.empty());
  std::vector<LevelItem*> items;
  const float origin = ninja->transform().position().x + 1.0f;
  ASSERT_TRUE(SectionPlacement::Place(bytes, "ObjectsShowcase", {origin, 0.0f}, items).ok);
  SectionPlacement::Link(items);

  const std::vector<int> pictures = {20, 70, 120, 170, 220, 280, 340, 400, 460, 520};
  int written = 0;
  bool jumpHeld = false;
  for (int frame = 1; frame <= 520; ++frame) {
    // A star every 20 frames; a slide through the dummy, jumps over the cannon and whatever
    // scenery stops the ninja, and a dive attack onto the bridge (from 8 to 10 in the section).
    const float x = ninja->transform().position().x - origin;
    const engine::Vec2 v = ninja->body()->velocity();
    const bool fire = frame % 20 == 0;
    const bool blocked = v.x >= 0.0f && v.x < 1.0f;
    const bool jump = !jumpHeld && ninja->grounded() && (blocked || (x > 4.9f && x < 5.1f) || (x > 7.6f && x < 7.9f));
    const bool slide = x > 3.75f && x < 4.5f;  // held through the dummy
    const bool dive = !ninja->grounded() && v.y < 0.0f && x > 8.2f && x < 9.5f;
    jumpHeld = jump;
    engine::Input::BeginFrame();
    Key("Right", fire);
    Key("Up", jump);
    Key("Down", dive || slide);
    world->Frame(1.0f / 60.0f, true);
    if (std::find(pictures.begin(), pictures.end(), frame) != pictures.end()) {
      const auto file = dir / ("objects_showcase_" + std::to_string(frame) + ".png");
      if (renderer.SavePNG(file.string())) ++written;
    }
  }
  EXPECT_EQ(written, static_cast<int>(pictures.size()));
  // The run met the objects: stars killed enemies or broke scenery, and the ninja got past them.
  EXPECT_GT(RunState::SoldiersKilled() + InUse("CrateBreak") + InUse("BarrelBreak") + InUse("OniBreak"), 0);
  EXPECT_GT(ninja->transform().position().x - origin, 10.0f);
  EXPECT_EQ(RunState::CrushedBridges(), 1);
}

}  // namespace
}  // namespace objtest
