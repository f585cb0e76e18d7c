/*
 * Works in two passes over the world's Text components. The first skips texts with an empty drawn
 * rectangle, tests the others one by one and stores their path, rectangle and nearest panel. The
 * second compares the stored texts in pairs for overlap, which is why it has to wait until the
 * first is done.
 */
#include "ui/TextLayoutReport.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "ui/UIPanel.h"

namespace {
// A pixel of slack for the rounding of the pictures' places.
constexpr float kSlack = 1.0f;

std::string PathOf(const engine::Transform& t) {
  std::string path = t.gameObject().name();
  for (const engine::Transform* p = t.parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
  return path;
}

// Starts at t itself and climbs, so the nearest panel wins when panels are nested.
const UIPanel* PanelOf(const engine::Transform& t) {
  for (const engine::Transform* p = &t; p; p = p->parent())
    if (const auto* panel = p->gameObject().GetComponent<UIPanel>()) return panel;
  return nullptr;
}

// The rectangles must share more than kSlack on both axes. With a from x 0 to 10 and b starting at
// 9, 9 + 1 < 10 fails and the one-pixel overlap is ignored; starting at 8, b passes that test.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h && b.y + kSlack < a.y + a.h;
}
}  // namespace

nlohmann::json TextLayoutReport::Of(const engine::World& world) {
  std::vector<engine::Text*> texts;
  world.FindObjectsOfType<engine::Text>(texts);
  struct Drawn {
    std::string path;
    engine::Rect rect;
    const UIPanel* panel;
  };
  std::vector<Drawn> drawn;
  nlohmann::json overflowing = nlohmann::json::array(), brokenWords = nlohmann::json::array(),
                 offScreen = nlohmann::json::array(), overlapping = nlohmann::json::array();
  const float screenW = static_cast<float>(engine::Screen::width()),
              screenH = static_cast<float>(engine::Screen::height());
  for (const engine::Text* t : texts) {
    const engine::Rect r = t->drawnRect();
    if (r.w <= 0.0f || r.h <= 0.0f) continue;
    const std::string path = PathOf(t->transform());
    const nlohmann::json entry = {{"path", path}, {"text", t->text()}, {"pixelSize", t->drawnPixelSize()}};
    // A broken word goes first, so a text with both problems is listed once, under brokenWords;
    // the screen check below is independent of this.
    if (t->breaksWord())
      brokenWords.push_back(entry);
    else if (t->overflows())
      overflowing.push_back(entry);
    if (r.x < -kSlack || r.y < -kSlack || r.x + r.w > screenW + kSlack || r.y + r.h > screenH + kSlack)
      offScreen.push_back(path);
    drawn.push_back({path, r, PanelOf(t->transform())});
  }
  // Starting j at i + 1 tests each pair once and no text against itself: 10 texts give 45 pairs.
  for (size_t i = 0; i < drawn.size(); ++i)
    for (size_t j = i + 1; j < drawn.size(); ++j)
      if (drawn[i].panel == drawn[j].panel && Overlap(drawn[i].rect, drawn[j].rect))
        overlapping.push_back({drawn[i].path, drawn[j].path});
  return {{"drawn", drawn.size()},
          {"overflowing", overflowing},
          {"brokenWords", brokenWords},
          {"offScreen", offScreen},
          {"overlapping", overlapping}};
}
