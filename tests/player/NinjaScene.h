// A headless scene for the ninja: physics, pool and tweens, the real camera and ninja
// templates, a floor with optional steps and gaps, and frames fed through the engine's input.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/RegisterAll.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenEngine.h"
#include "game/LevelManager.h"
#include "level/PhysicsLayers.h"
#include "level/RunState.h"
#include "player/Ninja.h"
#include "player/NinjaInput.h"
#include "player/RegisterPlayerComponents.h"
#include "player/SwipeDetector.h"
#include "presentation/CameraFollow.h"
#include "presentation/RegisterPresentationComponents.h"
#include "progress/DataStorage.h"
#include "progress/PlayerMissionData.h"
#include "progress/PlayerStats.h"
#include "storage/ObfuscatedFile.h"
#include "support/TempDir.h"

namespace ninjatest {

constexpr int kGroundLayer = PhysicsLayer::Ground;
constexpr float kScreenW = 1280.0f;
constexpr float kScreenH = 720.0f;
/// Screen density of the scene: 50 pixels per centimetre, so 2 cm are exactly 100 pixels.
constexpr float kPixelsPerCm = 50.0f;

class NinjaScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Input::SetScreenSize({kScreenW, kScreenH});
    engine::Input::SetPixelsPerCm(kPixelsPerCm);
    engine::Screen::SetSize(static_cast<int>(kScreenW), static_cast<int>(kScreenH));
    RegisterAllComponents();
    RegisterPlayerComponents();
    RegisterPresentationComponents();
    file = std::make_unique<ObfuscatedFile>("ninja-test", saves.path());
    PlayerStats::Init(*file);
    DataStorage::SetJumpControl(0);
    RunState::tutorialMode = false;
    CameraFollow::m_isCameraActive = true;
    Ninja::tutorialCanDoubleJump = Ninja::tutorialCanFire = Ninja::tutorialCanSlide = Ninja::tutorialCanDive = true;
    world = std::make_unique<engine::World>();
    physics = std::make_unique<engine::Physics2D>(*world);
    tweens = std::make_unique<engine::TweenEngine>(*world);
    pool = std::make_unique<engine::ObjectPool>(*world);
    camera = engine::Templates::Instantiate(*world, "Scenes/Camera");
    ASSERT_NE(camera, nullptr);
    detector = world->CreateGameObject("SwipeDetector")->AddComponent<SwipeDetector>();
  }

  void TearDown() override {
    if (world) world->Clear();
    pool.reset();
    tweens.reset();
    physics.reset();
    world.reset();
    PlayerStats::Shutdown();
    DataStorage::SetJumpControl(0);
    RunState::tutorialMode = false;
    NinjaInput::inputState = NinjaInputState::NONE;
    NinjaInput::attackPressed = false;
    NinjaInput::swipeTouchID = NinjaInput::attackInput = -1;
    Ninja::coinMagnetOn = Ninja::heatSeekingOn = false;
    engine::Input::Reset();
    engine::Time::Reset();
    engine::Log::SetQuiet(false);
  }

  /// A static box on the ground layer with its top edge at `top`, from x0 to x1.
  engine::GameObject* Block(float x0, float x1, float top, float depth = 1.0f, int layer = kGroundLayer) {
    engine::GameObject* go = world->CreateGameObject("Block");
    go->SetLayer(layer);
    go->transform().SetPosition({(x0 + x1) * 0.5f, top - depth * 0.5f});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({x1 - x0, depth});
    return go;
  }

  /// The ninja from its template, wired to the scene's detector and given full hearts.
  void MakeNinja() {
    engine::GameObject* go = engine::Templates::Instantiate(*world, "Ninja", {0.0f, 0.0f});
    ASSERT_NE(go, nullptr);
    ninja = go->GetComponent<Ninja>();
    input = go->GetComponent<NinjaInput>();
    ASSERT_NE(ninja, nullptr);
    ASSERT_NE(input, nullptr);
    input->Init(detector);
    PlayerMissionData::ResetHealth();
  }

  /// The ninja reset at x as a run starts (dropping in from above the view), then stepped
  /// until the intro is over and it runs.
  void DropNinja(float x) {
    MakeNinja();
    ninja->startingPosition.x = x;
    ninja->ResetNinja();
    for (int i = 0; i < 120 && !(ninja->grounded() && ninja->state() == NinjaState::Running); ++i) Step();
    ASSERT_EQ(ninja->state(), NinjaState::Running);
    ASSERT_TRUE(StepUntil([&] { return ninja->body()->velocity().x >= ninja->m_MaxSpeed - 1e-4f; }, 60));
  }

  /// One frame of dt seconds; feed runs after the input's frame began, as platform events do.
  void Frame(const std::function<void()>& feed = {}, float dt = 1.0f / 60.0f) {
    engine::Input::BeginFrame();
    if (feed) feed();
    world->Frame(dt, false);
  }
  /// One frame that holds exactly one physics step.
  void Step(const std::function<void()>& feed = {}) { Frame(feed, engine::Time::kFixedDeltaTime); }
  /// A frame that feeds input, then the frame whose physics step reads it: the input is
  /// written in the per-frame pass, after that frame's physics steps.
  void Feed(const std::function<void()>& feed) {
    Step(feed);
    Step();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  /// Steps until the predicate holds (at most max steps); returns whether it did.
  bool StepUntil(const std::function<bool()>& done, int max = 300) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  static void Touch(int finger, engine::TouchPhase phase, float x, float y) {
    engine::Input::FeedTouch(finger, phase, {x, y});
  }
  static void Key(const char* name, bool down) { engine::Input::FeedKey(engine::Input::ScancodeFromName(name), down); }

  /// A tap's finger put down on the left (swipe) half and kept there.
  static constexpr float kLeftX = 300.0f;
  static constexpr float kRightX = 1000.0f;

  /// A stroke by one finger from (x, y), moving by (dx, dy) pixels per frame for n frames, one
  /// physics step per frame; the finger stays down.
  void Stroke(int finger, float x, float y, float dx, float dy, int n) {
    Step([&] { Touch(finger, engine::TouchPhase::Began, x, y); });
    for (int i = 1; i <= n; ++i)
      Step([&] {
        Touch(finger, engine::TouchPhase::Moved, x + dx * static_cast<float>(i), y + dy * static_cast<float>(i));
      });
  }
  /// The finger lifted, and a frame with no finger on the screen.
  void Lift(int finger, float x, float y) {
    Step([&] { Touch(finger, engine::TouchPhase::Ended, x, y); });
    Step();
  }
  /// A key pressed for one frame: the physics step of the next frame reads it once.
  void PressKey(const char* name) {
    Step([&] { Key(name, true); });
    Step([&] { Key(name, false); });
  }
  /// A tap's finger put down and kept there, and the step that reads it.
  void Tap(float x = kLeftX, float y = 200.0f) {
    Feed([&] { Touch(0, engine::TouchPhase::Began, x, y); });
  }

  testsupport::TempDir saves;
  std::unique_ptr<ObfuscatedFile> file;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::Physics2D> physics;
  std::unique_ptr<engine::TweenEngine> tweens;
  std::unique_ptr<engine::ObjectPool> pool;
  engine::GameObject* camera = nullptr;
  SwipeDetector* detector = nullptr;
  Ninja* ninja = nullptr;
  NinjaInput* input = nullptr;
};

}  // namespace ninjatest
