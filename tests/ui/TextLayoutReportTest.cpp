// The layout report on a small drawn scene: what it flags and what it leaves alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DrawnCanvasTest.h"
#include "ui/TextLayoutReport.h"
#include "ui/UIPanel.h"

namespace {
using engine::Vec2;

struct TextLayoutReportTest : DrawnCanvasTest<400, 200> {
  engine::Transform* Panel(const std::string& name) {
    engine::GameObject* go = world.CreateGameObject(name, canvas);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    go->AddComponent<UIPanel>();
    return &go->transform();
  }
  /// A label centred at `pos` from the screen's lower-left corner.
  engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& s, Vec2 pos, Vec2 size) {
    engine::GameObject* go = world.CreateGameObject(name, parent);
    Place(go, pos, size);
    auto* t = go->AddComponent<engine::Text>();
    t->SetFontSize(14);
    t->SetWrap(false);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetText(s);
    return t;
  }
};

TEST_F(TextLayoutReportTest, FlagsOverflowOffScreenAndOverlapsWithinOnePanelOnly) {
  engine::Transform* menu = Panel("Menu");
  engine::Transform* popup = Panel("Popup");
  Label(menu, "Fits", "Play", {60, 150}, {100, 30});
  Label(menu, "TooWide", "A label far wider than its box", {200, 150}, {60, 30});
  Label(menu, "Edge", "Edge", {398, 100}, {60, 30});                        // half off the right side
  Label(menu, "Narrow", "ABANDONNER", {300, 50}, {50, 80})->SetWrap(true);  // split across lines
  Label(menu, "Under", "Overlapped", {60, 50}, {120, 30});
  Label(menu, "Over", "Overlapping", {70, 55}, {120, 30});  // the same panel: reported
  Label(popup, "Dialog", "Question", {60, 50}, {120, 30});  // a pop-up over the menu: not
  // A one-line wrapped title inks only its middle of a wide box: the count beside it is clear.
  Label(menu, "Title", "Title", {200, 182}, {300, 30})->SetWrap(true);
  Label(menu, "Count", "7", {70, 182}, {40, 30})->SetAlignment(engine::TextAnchor::MiddleLeft);
  engine::Text* hidden = Label(menu, "Hidden", "Hidden", {60, 150}, {100, 30});
  hidden->gameObject().SetActive(false);  // would overlap "Fits"
  world.Frame(1.0f / 60.0f);

  const nlohmann::json r = TextLayoutReport::Of(world);
  EXPECT_EQ(r["drawn"], 9);
  ASSERT_EQ(r["overflowing"].size(), 1u) << r.dump();
  EXPECT_EQ(r["overflowing"][0]["path"], "Canvas/Menu/TooWide");
  EXPECT_EQ(r["overflowing"][0]["pixelSize"], 14);
  ASSERT_EQ(r["brokenWords"].size(), 1u) << r.dump();
  EXPECT_EQ(r["brokenWords"][0]["path"], "Canvas/Menu/Narrow");
  EXPECT_EQ(r["offScreen"], nlohmann::json::array({"Canvas/Menu/Edge"}));
  EXPECT_EQ(r["overlapping"], nlohmann::json::array({nlohmann::json::array({"Canvas/Menu/Under", "Canvas/Menu/Over"})}))
      << r.dump();
}

TEST_F(TextLayoutReportTest, TextsNeverDrawnAreNotLookedAt) {
  Label(Panel("Menu"), "TooWide", "A label far wider than its box", {200, 150}, {60, 30});
  const nlohmann::json r = TextLayoutReport::Of(world);  // no frame drawn yet
  EXPECT_EQ(r["drawn"], 0);
  EXPECT_TRUE(r["overflowing"].empty());
}

}  // namespace
