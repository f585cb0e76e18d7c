// Backdrops: the manager's changes, the shipped six, parallax strips that wrap, and the
// endless texture scroll.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRef.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RawImage.h"
#include "presentation/BackgroundManager.h"
#include "presentation/BackgroundScroll.h"
#include "presentation/CameraTestScene.h"
#include "presentation/RawImageUVScroll.h"

namespace cameratest {
namespace {

class Backdrops : public CameraScene {
 protected:
  void SetUp() override {
    CameraScene::SetUp();
    BackgroundManager::instance = nullptr;
  }
  /// The shipped camera, with the shipped backdrops.
  BackgroundManager* ShippedManager() {
    engine::GameObject* cam = engine::Templates::Instantiate(*world, "Scenes/Camera");
    return cam ? cam->GetComponent<BackgroundManager>() : nullptr;
  }
  /// Backdrop objects under the camera that are not on their way out.
  static int BackdropCount(const engine::Transform& t) {
    int n = 0;
    for (engine::Transform* c : t.children())
      n += !c->gameObject().destroyed() && c->gameObject().templateName().rfind("_Backgrounds/", 0) == 0;
    return n;
  }
};

TEST_F(Backdrops, TheTempleIsShownFromCreationUnderTheCamera) {
  BackgroundManager* m = ShippedManager();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(BackgroundManager::instance, m);
  ASSERT_NE(m->background(), nullptr);
  EXPECT_EQ(m->background()->transform().parent(), &m->transform());
  EXPECT_EQ(m->background()->transform().localPosition(), (engine::Vec2{}));
  EXPECT_EQ(m->background()->templateName(), "_Backgrounds/Temple/Background");
  for (int i = 1; i <= 3; ++i) ASSERT_NE(m->layer(i), nullptr) << i;
}

TEST_F(Backdrops, EveryMissionBackdropHasItsArtAndScrollingLayers) {
  BackgroundManager* m = ShippedManager();
  ASSERT_NE(m, nullptr);
  struct {
    void (*set)();
    const char* name;
    int layers;
  } cases[] = {
      {BackgroundManager::SetTempleBackground, "Temple", 3}, {BackgroundManager::SetBambooBackground, "Bamboo", 3},
      {BackgroundManager::SetFujiBackground, "Fuji", 3},     {BackgroundManager::SetVillageBackground, "Village", 2},
      {BackgroundManager::SetForestBackground, "Forest", 3}, {BackgroundManager::SetGardenBackground, "Gardens", 3}};
  for (const auto& c : cases) {
    c.set();
    Frame();  // the old backdrop goes at the end of the frame
    ASSERT_NE(m->background(), nullptr) << c.name;
    EXPECT_EQ(m->background()->templateName(), std::string("_Backgrounds/") + c.name + "/Background");
    auto* art = m->background()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(art, nullptr) << c.name;
    EXPECT_NE(art->sprite(), nullptr) << c.name << ": the background's art is built";
    for (int i = 1; i <= 3; ++i) {
      engine::GameObject* layer = m->layer(i);
      if (i > c.layers) {
        EXPECT_EQ(layer, nullptr) << c.name << " layer " << i;
        continue;
      }
      ASSERT_NE(layer, nullptr) << c.name << " layer " << i;
      auto* scroll = layer->GetComponent<BackgroundScroll>();
      ASSERT_NE(scroll, nullptr) << c.name << " layer " << i;
      ASSERT_EQ(scroll->spriteTransform().size(), 3u) << c.name << " layer " << i;
      EXPECT_GT(scroll->backgroundWidth(), 4.0f) << c.name << " layer " << i << ": pieces wider than the view";
      EXPECT_LT(scroll->moveSpeed, 0.0f) << "layers move against the camera";
    }
    EXPECT_EQ(BackdropCount(m->transform()), 1 + c.layers) << c.name << ": the previous backdrop is gone";
  }
}

// The backdrop is scaled up to cover the whole view and the shake margin, never down: the
// 640 x 240 pixel background and the 240-pixel-high layers at 100 pixels a unit.
TEST_F(Backdrops, TheBackdropIsScaledToCoverTheViewAtAnyShape) {
  BackgroundManager* m = ShippedManager();
  ASSERT_NE(m, nullptr);
  auto* cam = m->GetComponent<engine::Camera>();
  ASSERT_NE(cam, nullptr);
  struct Case {
    float orthoSize;
    int w, h;
  } cases[] = {
      {1.2f, 1280, 720},   // 16:9: the art's own height, and the margin beyond it
      {1.28f, 1024, 768},  // 4:3: a view taller than the art
      {1.2f, 2160, 720},   // 3:1: wider than the background
      {0.8f, 800, 600},    // a view smaller than the art: never scaled below its own size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    engine::Screen::SetSize(c.w, c.h);
    cam->SetOrthographicSize(c.orthoSize);
    Frame();
    const float viewH = 2.0f * c.orthoSize, viewW = viewH * c.w / c.h;
    const float margin = m->coverMargin;
    const engine::Rect bg = m->background()->GetComponent<engine::SpriteRenderer>()->bounds();
    EXPECT_GE(bg.w + 1e-3f, viewW + 2.0f * margin);
    EXPECT_GE(bg.h + 1e-3f, viewH + 2.0f * margin);
    EXPECT_GE(m->background()->transform().localScale().x, 1.0f);
    EXPECT_GE(bg.w + 1e-3f, 6.4f) << "never smaller than the art";
    for (int i = 1; i <= 3; ++i) {
      const engine::Transform& piece = *m->layer(i)->transform().children().front();
      const engine::Rect r = piece.gameObject().GetComponent<engine::SpriteRenderer>()->bounds();
      EXPECT_GE(r.h + 1e-3f, viewH + 2.0f * margin) << "layer " << i;
    }
  }
}

TEST_F(Backdrops, AnEmptyLayerNameCreatesNoLayer) {
  engine::GameObject* go = world->CreateDormant("Backdrop");
  auto* m = go->AddComponent<BackgroundManager>();
  m->templeBackground = {"Temple/Background", "Temple/Layer1", "", "Temple/Layer3"};
  world->Awaken(*go);
  EXPECT_NE(m->background(), nullptr);
  EXPECT_NE(m->layer(1), nullptr);
  EXPECT_EQ(m->layer(2), nullptr);
  ASSERT_NE(m->layer(3), nullptr);
  EXPECT_EQ(m->layer(3)->templateName(), "_Backgrounds/Temple/Layer3");
}

class Scroll : public CameraScene {
 protected:
  /// A layer of three 2-unit pieces under the camera.
  BackgroundScroll* Layer(float moveSpeed, float minCameraDelta = -1.0f,
                          const std::vector<std::string>& pieces = {"P0", "P1", "P2"}) {
    const nlohmann::json piece = {{"components", {{{"type", "SpriteRenderer"}, {"sprite", "bg_temple/layer1"}}}}};
    nlohmann::json layer = {{"name", "Layer"},
                            {"components",
                             {{{"type", "BackgroundScroll"},
                               {"backgroundPiece", pieces},
                               {"moveSpeed", moveSpeed},
                               {"minCameraDelta", minCameraDelta},
                               {"overlapAmount", 0.01}}}},
                            {"children", nlohmann::json::array()}};
    for (const char* n : {"P0", "P1", "P2"}) {
      nlohmann::json p = piece;
      p["name"] = n;
      layer["children"].push_back(p);
    }
    engine::GameObject* go =
        engine::Templates::InstantiateJson(*world, layer, "test layer", &cameraObject->transform());
    return go ? go->GetComponent<BackgroundScroll>() : nullptr;
  }
};

TEST_F(Scroll, ThePiecesFormAStripAndWrapRoundAsTheCameraMoves) {
  BackgroundScroll* s = Layer(-30.0f);
  ASSERT_NE(s, nullptr);
  const float w = s->backgroundWidth();
  ASSERT_NEAR(w, 4.8f - 0.01f, 1e-4f) << "the piece's width less the overlap";
  const auto& t = s->spriteTransform();
  EXPECT_FLOAT_EQ(t[0]->localPosition().x, -w);
  EXPECT_FLOAT_EQ(t[1]->localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(t[2]->localPosition().x, w);
  EXPECT_FLOAT_EQ(s->minXDistance(), -1.5f * w);
  // The camera moves 0.1 a frame: the pieces move by 0.1 x (1/60) x -30 = -0.05 a frame.
  cameraObject->transform().SetPosition({0.1f, 0.0f});
  Frame();
  EXPECT_NEAR(t[1]->localPosition().x, -0.05f, 1e-5f);
  // Piece 0 passes -1.5 widths after about 48 more frames and reappears three widths to the
  // right; no piece is ever left beyond -1.5 widths.
  float camX = 0.1f;
  for (int i = 0; i < 60; ++i) {
    camX += 0.1f;
    cameraObject->transform().SetPosition({camX, 0.0f});
    Frame();
    const float xs[] = {t[0]->localPosition().x, t[1]->localPosition().x, t[2]->localPosition().x};
    for (float x : xs) EXPECT_GE(x, s->minXDistance() - 1e-4f);
  }
  const float x0 = t[0]->localPosition().x;
  const float x1 = t[1]->localPosition().x;
  const float x2 = t[2]->localPosition().x;
  EXPECT_GT(x0, x2) << "piece 0 moved to the right end";
  EXPECT_NEAR(x0 - x2, w, 1e-3f) << "the strip stays continuous";
  EXPECT_NEAR(x2 - x1, w, 1e-3f);
}

// A new mission's start takes the camera far back to the left in one frame: the pieces move
// right by many widths and must come back into their strip, not leave the view's left bare.
TEST_F(Scroll, AJumpBackOfTheCameraKeepsTheStripRoundTheView) {
  BackgroundScroll* s = Layer(-7.0f);
  ASSERT_NE(s, nullptr);
  const float w = s->backgroundWidth();
  const auto& t = s->spriteTransform();
  for (float camX : {300.0f, 0.0f, -50.0f, 120.0f}) {
    SCOPED_TRACE(camX);
    cameraObject->transform().SetPosition({camX, 0.0f});
    Frame();
    std::vector<float> xs = {t[0]->localPosition().x, t[1]->localPosition().x, t[2]->localPosition().x};
    std::sort(xs.begin(), xs.end());
    for (float x : xs) {
      EXPECT_GE(x, s->minXDistance() - 1e-3f);
      EXPECT_LT(x, s->minXDistance() + 3.0f * w + 1e-3f);
    }
    EXPECT_NEAR(xs[1] - xs[0], w, 1e-2f) << "the strip stays continuous";
    EXPECT_NEAR(xs[2] - xs[1], w, 1e-2f);
    // The strip covers at least a width to either side of the camera.
    EXPECT_LE(xs[0] - 0.5f * w, -w + 1e-2f);
    EXPECT_GE(xs[2] + 0.5f * w, w - 1e-2f);
  }
}

TEST_F(Scroll, MinCameraDeltaKeepsALayerDriftingWhileTheCameraStands) {
  BackgroundScroll* s = Layer(-30.0f, 0.06f);
  ASSERT_NE(s, nullptr);
  Frame();
  // No camera movement: the floor 0.06 is used: 0.06 x (1/60) x -30 = -0.03 a frame.
  EXPECT_NEAR(s->spriteTransform()[1]->localPosition().x, -0.03f, 1e-5f);
}

// The pieces share one strip: with one of them missing none is moved, and the miss is reported.
TEST_F(Scroll, ALayerWithAPieceMissingStandsStillWholeAndSaysWhichPiece) {
  engine::SceneRefBase::ResetMissCount();
  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  BackgroundScroll* s = Layer(-30.0f, -1.0f, {"P0", "P1", "P3"});
  engine::Log::SetCapture(false);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->backgroundPiece.empty());
  EXPECT_TRUE(s->spriteTransform().empty());
  EXPECT_EQ(engine::SceneRefBase::MissCount(), 1);
  bool named = false;
  for (const std::string& line : engine::Log::Captured())
    named |= line.find("key 'backgroundPiece': 'P3'") != std::string::npos;
  EXPECT_TRUE(named);
  cameraObject->transform().SetPosition({0.5f, 0.0f});
  Frame();
  for (const char* name : {"P0", "P1", "P2"})
    EXPECT_FLOAT_EQ(s->transform().Find(name)->localPosition().x, 0.0f) << name;
}

TEST_F(CameraScene, TheTextureOffsetGrowsInXWrapsInYAndRunsInAFrozenGame) {
  engine::GameObject* go = world->CreateDormant("Scroller");
  go->AddComponent<engine::RawImage>();
  auto* scroll = go->AddComponent<RawImageUVScroll>();
  scroll->uvAnimationRate = {1.5f, 0.75f};
  world->Awaken(*go);
  engine::Time::timeScale = 0.0f;
  Frames(120);
  engine::Time::timeScale = 1.0f;
  const engine::Rect r = go->GetComponent<engine::RawImage>()->uvRect();
  EXPECT_NEAR(r.x, 3.0f, 1e-3f) << "not wrapped";
  EXPECT_NEAR(r.y, 0.5f, 1e-3f) << "1.5 wraps to 0.5";
  EXPECT_FLOAT_EQ(r.w, 1.0f);
  EXPECT_FLOAT_EQ(r.h, 1.0f);
}

}  // namespace
}  // namespace cameratest
