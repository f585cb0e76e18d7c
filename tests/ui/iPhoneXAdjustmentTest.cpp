// The safe-area adjustment leaves every screen part where the template put it on this
// platform, whatever adjustment the template gives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/iPhoneXAdjustment.h"

TEST(iPhoneXAdjustment, MovesNothingOnAScreenWithoutANotch) {
  engine::World world;
  engine::GameObject* go = world.CreateGameObject("TopBar");
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition({40.0f, -30.0f});
  auto adjust = std::make_unique<iPhoneXAdjustment>();
  adjust->Deserialize(engine::Fields(nlohmann::json{{"rectAdjustment", {60, -12}}}, "test"));
  iPhoneXAdjustment* a = adjust.get();
  go->AddComponent(std::move(adjust));
  world.Frame(1.0f / 60.0f, false);
  EXPECT_EQ(a->rectTransform, rect);
  EXPECT_EQ(a->rectAdjustment.x, 60.0f);
  EXPECT_FALSE(iPhoneXAdjustment::isIPhoneX());
  EXPECT_EQ(rect->anchoredPosition().x, 40.0f);
  EXPECT_EQ(rect->anchoredPosition().y, -30.0f);
}
