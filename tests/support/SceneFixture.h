// The real game scene in-process, headless, with its own data folder: for tests of screen
// routing that call GameManager's operations and feed the engine's input directly.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/RegisterAll.h"
#include "engine/assets/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Preferences.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/TweenEngine.h"
#include "game/GameManager.h"
#include "player/ShurikenManager.h"
#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "support/TempDir.h"
#include "ui/UIPanel.h"
#include "ui/UIPanelManager.h"

namespace testsupport {

class SceneFixture : public ::testing::Test {
 protected:
  /// Loads the scene and runs its first frame (creation and start steps).
  void LoadScene() {
    engine::Time::Reset();
    engine::Input::Reset();
    UIPanelManager::Instance().Clear();
    engine::Preferences::Open(dir.path() / "preferences.json");
    DataStorage::SetDataDirectory(dir.path(), dir.path());
    RegisterAllComponents();
    world = std::make_unique<engine::World>();
    physics = std::make_unique<engine::Physics2D>(*world);
    ASSERT_TRUE(physics->LoadLayerMatrix("Physics/Layers"));
    tweens = std::make_unique<engine::TweenEngine>(*world);
    pool = std::make_unique<engine::ObjectPool>(*world);
    ASSERT_NE(engine::Templates::Instantiate(*world, "Scenes/Game"), nullptr);
    Frame();
    gm = GameManager::instance;
    ASSERT_NE(gm, nullptr);
  }

  void TearDown() override {
    if (world) world->Clear();
    pool.reset();
    tweens.reset();
    physics.reset();
    world.reset();
    DataStorage::Shutdown();
    PlayerStats::Shutdown();
    ShurikenManager::Shutdown();
    UIPanelManager::Instance().Clear();
    engine::Preferences::Close();
    engine::Input::Reset();
    engine::Time::Reset();
  }

  /// One headless frame; `feed` runs after the input's frame began, as platform events do.
  template <typename Feed>
  void Frame(Feed feed) {
    engine::Input::BeginFrame();
    feed();
    world->Frame(1.0f / 60.0f, false);
  }
  void Frame() {
    Frame([] {});
  }
  void Back() {
    Frame([] { engine::Input::FeedBack(); });
  }

  std::vector<std::string> PanelStack() const {
    std::vector<std::string> s;
    for (UIPanel* p : UIPanelManager::Instance().panels()) s.push_back(p->gameObject().name());
    return s;
  }

  TempDir dir;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::Physics2D> physics;
  std::unique_ptr<engine::TweenEngine> tweens;
  std::unique_ptr<engine::ObjectPool> pool;
  GameManager* gm = nullptr;
};

}  // namespace testsupport
