// The camera's follow step: look-ahead, its return, the height band, forced updates, the
// switch, and following an interpolated body without judder.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "presentation/CameraTestScene.h"

namespace cameratest {
namespace {

class Follow : public CameraScene {
 protected:
  void SetUp() override {
    CameraScene::SetUp();
    target = world->CreateGameObject("Target");
    follow = cameraObject->AddComponent<CameraFollow>();
    follow->target = &target->transform();
    Frame();  // Start: remembers the target
  }
  engine::Vec2 camPos() const { return cameraObject->transform().position(); }
  engine::GameObject* target = nullptr;
  CameraFollow* follow = nullptr;
};

TEST_F(Follow, MovingPastTheThresholdLooksAheadAndStandingStillReturnsAtItsSpeed) {
  target->transform().SetPosition({0.2f, 0.0f});
  Frame();
  EXPECT_EQ(follow->lookAheadPos(), (engine::Vec2{3.0f, 0.0f}));
  // Standing still: 0.5 units a second back towards zero.
  Frames(60);
  EXPECT_NEAR(follow->lookAheadPos().x, 2.5f, 1e-3f);
  target->transform().SetPosition({-0.1f, 0.0f});
  Frame();
  EXPECT_EQ(follow->lookAheadPos(), (engine::Vec2{-3.0f, 0.0f})) << "moving left looks left";
}

TEST_F(Follow, AMoveOfExactlyTheThresholdDoesNotCountAsMoving) {
  follow->lookAheadMoveThreshold = 0.125f;  // exact in binary, like the moves below
  target->transform().SetPosition({0.125f, 0.0f});
  Frame();
  EXPECT_EQ(follow->lookAheadPos(), (engine::Vec2{}));
  target->transform().SetPosition({0.25f + 0.0001f, 0.0f});
  Frame();
  EXPECT_FLOAT_EQ(follow->lookAheadPos().x, 3.0f);
}

TEST_F(Follow, TheHeightStaysInItsBandWhateverTheTarget) {
  struct {
    float y;
    float cameraY;
  } cases[] = {{-50.0f, CameraFollow::kMinY}, {50.0f, CameraFollow::kMaxY}, {0.05f, 0.05f}};
  for (const auto& c : cases) {
    target->transform().SetPosition({0.0f, c.y});
    CameraFollow::ForceUpdate(true);
    EXPECT_FLOAT_EQ(camPos().y, c.cameraY) << c.y;
    Frames(120);
    EXPECT_NEAR(camPos().y, c.cameraY, 1e-3f) << c.y;
  }
}

TEST_F(Follow, ForceUpdatePutsTheCameraExactlyAtTheGoalInOneStep) {
  follow->lookAheadFactor = 0.5f;
  target->transform().SetPosition({10.0f, 0.07f});
  CameraFollow::ForceUpdate(true);
  EXPECT_EQ(camPos(), (engine::Vec2{10.5f, 0.07f}));
  // Without it, the same jump is eased over time.
  target->transform().SetPosition({20.0f, 0.07f});
  Frame();
  EXPECT_GT(camPos().x, 10.5f);
  EXPECT_LT(camPos().x, 19.0f);
}

TEST_F(Follow, AStoppedCameraStaysWhereItIs) {
  CameraFollow::SetCameraActive(false);
  target->transform().SetPosition({5.0f, 0.0f});
  Frames(30);
  CameraFollow::ForceUpdate(true);
  EXPECT_EQ(camPos(), (engine::Vec2{}));
  CameraFollow::SetCameraActive(true);
  Frames(30);
  EXPECT_GT(camPos().x, 1.0f);
}

TEST_F(Follow, ARunningBodyIsFollowedWhereItIsDrawnSoTheViewMovesEvenly) {
  // The target rides on a body moving at 3 units a second; the physics steps at 50 Hz and the
  // frames come at 60 Hz, so some frames have no physics step. The camera follows the drawn
  // (interpolated) place: its movement per frame stays even.
  engine::GameObject* body = world->CreateGameObject("Runner");
  auto* rb = body->AddComponent<engine::Rigidbody2D>();
  rb->SetGravityScale(0.0f);
  body->AddComponent<engine::BoxCollider2D>();
  target->transform().SetParent(&body->transform(), false);
  follow->damping = 0.0001f;
  follow->lookAheadFactor = 0.0f;
  rb->SetVelocity({3.0f, 0.0f});
  Frames(10);
  float last = camPos().x;
  for (int i = 0; i < 30; ++i) {
    Frame();
    const float step = camPos().x - last;
    EXPECT_NEAR(step, 3.0f / 60.0f, 0.01f) << "frame " << i;
    last = camPos().x;
  }
}

}  // namespace
}  // namespace cameratest
