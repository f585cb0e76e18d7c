// The camera's size from the screen height: whole-number art scales above 540 pixels, an
// exact fit below, and the canvas scale that follows.
#include "engine/assets/Templates.h"
#include "engine/ui/Canvas.h"
#include "presentation/CameraOrthoSetter.h"
#include "presentation/CameraTestScene.h"

namespace cameratest {
namespace {

// In these rows orthographicSize is height / scale / 200: 1080 / 5 = 216, halved and divided by
// 100 gives 1.08; 480 over its scale of 480 / 228 gives 228, so 1.14.
struct SizeCase {
  int height;
  float aspect;
  int backgroundHeight;
  float scale;
  float orthographicSize;
};

class OrthoSize : public CameraScene, public ::testing::WithParamInterface<SizeCase> {};

// Height and aspect go straight to Apply, so the result depends neither on the Screen size set in
// SetUp nor on a frame being run.
TEST_P(OrthoSize, FollowsTheScreenHeight) {
  const SizeCase c = GetParam();
  auto* setter = cameraObject->AddComponent<CameraOrthoSetter>();
  auto* canvas = world->CreateGameObject("Canvas")->AddComponent<engine::Canvas>();
  setter->canvasScaler = canvas;
  setter->Apply(c.height, c.aspect);
  EXPECT_EQ(setter->backgroundHeight, c.backgroundHeight);
  EXPECT_NEAR(setter->scale(), c.scale, 1e-3f);
  EXPECT_NEAR(camera->orthographicSize(), c.orthographicSize, 1e-3f);
  EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3f);
}

// The 540 row pins the boundary: it still takes the exact fit, 540 / 228. The two 480 rows differ
// in aspect alone, which moves the background height from 228 to 238.
INSTANTIATE_TEST_SUITE_P(Screens, OrthoSize,
                         ::testing::Values(SizeCase{1080, 16.0f / 9.0f, 240, 5.0f, 1.08f},
                                           SizeCase{720, 16.0f / 9.0f, 240, 3.0f, 1.2f},
                                           SizeCase{1440, 4.0f / 3.0f, 240, 6.0f, 1.2f},
                                           SizeCase{480, 16.0f / 9.0f, 228, 480.0f / 228.0f, 1.14f},
                                           SizeCase{480, 4.0f / 3.0f, 238, 480.0f / 238.0f, 1.19f},
                                           SizeCase{540, 16.0f / 9.0f, 228, 540.0f / 228.0f, 1.14f}));

// The screen size must be set before Instantiate, because no frame runs between creation and the
// check.
TEST_F(CameraScene, TheShippedCameraSizesItselfFromTheScreenAtCreation) {
  engine::Screen::SetSize(1920, 1080);
  engine::GameObject* cam = engine::Templates::Instantiate(*world, "Scenes/Camera");
  ASSERT_NE(cam, nullptr);
  EXPECT_NEAR(cam->GetComponent<engine::Camera>()->orthographicSize(), 1.08f, 1e-4f);
}

}  // namespace
}  // namespace cameratest
