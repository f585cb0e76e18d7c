/*
 * Turns the upgrade screen's current state into JSON without changing it. Of reads the panel and
 * calls Row for each upgrade and List for the shuriken list. A missing panel or list gives an
 * empty object, a missing row gives null.
 */
#include "ui/UpgradeScreenReport.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/LoadShurikenButtons.h"
#include "ui/ShurikenButton.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePanel.h"

namespace {
// True when the object and all its parents are active; a null pointer counts as hidden.
bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

nlohmann::json Row(const UpgradeButton* row) {
  if (!row) return nullptr;
  int full = 0;
  const engine::Sprite* fullSprite = engine::Sprites::Get(row->fullLevel);
  // Counts the sprites on the bars instead of trusting currentLevel. While the bar of level 3 is
  // blinking, level is 3 but barsFull is 2.
  for (const engine::Image* bar : row->levelImages) full += bar->sprite() == fullSprite ? 1 : 0;
  // Reads the box's own flag, so the value does not depend on whether the screen is open.
  const bool priceShown = row->priceBox ? row->priceBox->activeSelf() : false;
  // Affordability is read from the price colour, which UpdateText leaves alone at the maximum
  // level. A row without a buy button counts as enabled while its price is shown.
  return {{"level", row->currentLevel},
          {"barsFull", full},
          {"price", row->priceText ? row->priceText->text() : std::string()},
          {"priceShown", priceShown},
          {"affordable", row->priceText && row->priceText->color() == row->affordPriceColor},
          {"buyEnabled", priceShown && (!row->buyButton || row->buyButton->interactable())}};
}
}  // namespace

nlohmann::json UpgradeScreenReport::List(const LoadShurikenButtons* list) {
  if (!list) return nlohmann::json::object();
  nlohmann::json buttons = nlohmann::json::array();
  // An empty list reports allInView as false, though no button is out of view.
  bool inView = false, allInView = !list->buttonList.empty();
  const engine::Rect view = list->parentRectTransform ? list->parentRectTransform->screenRect() : engine::Rect{};
  // Compares the horizontal extent alone, with a tolerance of 1 on each side. In a view from 0 to
  // 300, a button ending at 301 passes and one ending at 302 does not.
  const auto within = [&view](const engine::Rect& r) {
    return r.x >= view.x - 1.0f && r.x + r.w <= view.x + view.w + 1.0f;
  };
  for (const ShurikenButton* b : list->buttonList) {
    buttons.push_back(
        {{"id", b->m_shurikenData.id}, {"locked", b->locked()}, {"selected", b->selected()}, {"new", b->isNew()}});
    const auto* rt = b->GetComponent<engine::RectTransform>();
    // Without a viewport or a rectangle of its own, a button counts as out of view.
    const bool shown = rt && list->parentRectTransform && within(rt->screenRect());
    // If no button carries the centred id, inView keeps its initial false.
    if (b->m_shurikenData.id == list->centredShuriken()) inView = shown;
    allInView = allInView && shown;
  }
  return {{"built", list->listAvailable},
          {"selected", list->selectedButton ? list->selectedButton->m_shurikenData.id : -1},
          {"centred", list->centredShuriken()},
          {"centreDone", list->centred()},
          {"centredInView", inView},
          {"allInView", allInView},
          {"buttons", buttons}};
}

nlohmann::json UpgradeScreenReport::Of(const UpgradePanel* panel) {
  if (!panel) return nlohmann::json::object();
  return {{"shown", panel->gameObject().activeInHierarchy()},
          {"exitShown", Shown(panel->exitButton)},
          {"nextShown", Shown(panel->nextButton)},
          {"rows",
           {{"shuriken", Row(panel->shurikenButton)},
            {"slide", Row(panel->slideButton)},
            {"health", Row(panel->healthButton)},
            {"seeker", Row(panel->pickupSeekerButton)},
            {"magnet", Row(panel->pickupMagnetButton)}}},
          {"shurikenList", List(panel->buttonLoader)}};
}
