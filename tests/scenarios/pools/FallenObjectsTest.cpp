// What falls into a pit during a long run (thrown pieces, burst gold, enemies walking off an
// edge, spent shurikens) goes back to the pool like everything the ninja has passed, instead of
// falling for the rest of the run and keeping its bin growing.
#include <gtest/gtest.h>

#include <vector>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "support/TempDir.h"

namespace {

// Well below anything a section places and below the collector under the view.
constexpr float kLostDepth = 60.0f;

TEST(FallenObjects, AnEndlessRunLeavesNothingFallingBelowTheLevel) {
  testsupport::TempDir dir;
  AppOptions o;
  o.headless = true;
  o.bot = true;
  o.dataDir = (dir.path() / "data").string();
  o.endless = true;
  o.frames = 4'000'000;
  Game game(o);
  ASSERT_TRUE(game.Init());
  game.KeepRunningAfterRunEnd();

  int checks = 0;
  std::vector<engine::GameObject*> spawned;
  for (int f = 1; f <= 60 * 120 && !Game::RunOver(); ++f) {
    game.Step();
    if (f % 600 != 0) continue;
    ++checks;
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float floor = camera->transform().position().y - kLostDepth;
    spawned.clear();
    engine::ObjectPool::instance()->SpawnedObjects(spawned);
    for (const engine::GameObject* go : spawned)
      EXPECT_GT(go->transform().position().y, floor)
          << "frame " << f << ": '" << go->name() << "' fell out of the level at x " << go->transform().position().x;
  }
  // The bot's endless runs last minutes: the checks above covered most of this one.
  EXPECT_GE(checks, 6);
  game.Shutdown();
}

}  // namespace
