// The fixture of the text reports' tests: a canvas drawn by an offscreen renderer of W×H pixels,
// with the test atlas, and boxes placed from the screen's lower-left corner.
#pragma once

#include <gtest/gtest.h>

#include "engine/RenderTestAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

template <int W, int H>
struct DrawnCanvasTest : ::testing::Test {
  rendertest::TempAssets assets;
  engine::World world;
  engine::Renderer renderer{world};
  engine::Transform* canvas = nullptr;

  void SetUp() override {
    ASSERT_TRUE(renderer.Open(engine::RenderDevice::Backend::Offscreen, W, H));
    engine::Screen::SetSize(W, H);
    canvas = &world.CreateGameObject("Canvas")->AddComponent<engine::Canvas>()->transform();
  }
  void TearDown() override { world.Clear(); }

  /// Gives `go` a box `size` large centred at `pos` from the lower-left corner.
  static engine::RectTransform* Place(engine::GameObject* go, engine::Vec2 pos, engine::Vec2 size) {
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
};
