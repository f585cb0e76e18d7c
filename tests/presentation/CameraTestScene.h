// A headless world with physics and a camera made in code, for the camera and backdrop tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/RegisterAll.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "presentation/CameraFollow.h"

namespace cameratest {

class CameraScene : public ::testing::Test {
 protected:
  // The statics are reset first because they outlive a test. The world comes before physics and
  // the pool, which are built on a reference to it.
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Screen::SetSize(1280, 720);
    RegisterAllComponents();
    CameraFollow::m_isCameraActive = true;
    world = std::make_unique<engine::World>();
    physics = std::make_unique<engine::Physics2D>(*world);
    pool = std::make_unique<engine::ObjectPool>(*world);
    cameraObject = world->CreateGameObject("Main Camera");
    camera = cameraObject->AddComponent<engine::Camera>();
  }
  // Objects are cleared while physics and the pool still exist; those two then go before the world
  // they were built on.
  void TearDown() override {
    if (world) world->Clear();
    pool.reset();
    physics.reset();
    world.reset();
    CameraFollow::m_isCameraActive = true;
    engine::Time::Reset();
    engine::Log::SetQuiet(false);
  }
  void Frame(float dt = 1.0f / 60.0f) {
    engine::Input::BeginFrame();
    world->Frame(dt, false);
  }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }

  // Declared before its users, so that default destruction, which runs in reverse order, also ends
  // with the world.
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::Physics2D> physics;
  std::unique_ptr<engine::ObjectPool> pool;
  // Both pointers are borrowed from the world and must not be used after TearDown clears it.
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace cameratest
