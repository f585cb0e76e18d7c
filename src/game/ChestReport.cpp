/*
 * Reads the chest panels held by GameManager into one JSON object and changes nothing on them.
 * Screens builds the three sections in turn, with small helpers that turn null pointers into plain
 * values, so a scene lacking a panel still gives a report.
 */
#include "game/ChestReport.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "progress/CHEST_REWARD.h"
#include "ui/AskGemsToOpenChestPanel.h"
#include "ui/ChestButton.h"
#include "ui/MainPanel.h"
#include "ui/OpenChestPanel.h"

namespace {
const char* StateName(ChestButton::State s) {
  switch (s) {
    case ChestButton::State::Empty:
      return "empty";
    case ChestButton::State::Waiting:
      return "waiting";
    case ChestButton::State::CountingDown:
      return "countingDown";
    case ChestButton::State::Ready:
      return "ready";
  }
  // Reached for a value outside the enum.
  return "empty";
}

// A panel under an inactive parent counts as not shown, even if its own flag is on.
bool Shows(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
std::string TextOf(const engine::Text* t) { return t ? t->text() : std::string(); }
}  // namespace

nlohmann::json ChestReport::Screens(const GameManager& gm) {
  nlohmann::json row = nlohmann::json::array();
  // Without a main panel the row stays an empty array; otherwise it keeps the order of the
  // buttons.
  if (gm.mainPanel)
    for (const ChestButton* b : gm.mainPanel->chestButtons())
      row.push_back({{"state", StateName(b->state())},
                     {"status", b->statusText()},
                     {"priceShown", b->priceShown()},
                     {"price", b->priceText()}});
  nlohmann::json question = {{"shown", Shows(gm.askGemsToOpenChestPanel)}};
  // These fields depend on the panel existing, not on its being visible, so a hidden panel reports
  // what it last held.
  if (gm.askGemsToOpenChestPanel) {
    question["chestIndex"] = gm.askGemsToOpenChestPanel->chestIndex;
    question["amount"] = TextOf(gm.askGemsToOpenChestPanel->amountText);
    question["message"] = TextOf(gm.askGemsToOpenChestPanel->messageText);
  }
  nlohmann::json reveal = {{"shown", Shows(gm.openChestPanel)}};
  if (gm.openChestPanel) {
    const OpenChestPanel& p = *gm.openChestPanel;
    reveal["revealed"] = p.revealed();
    reveal["reward"] = std::string(ChestRewardName(p.chestReward));
    reveal["shurikenID"] = p.shurikenID;
    reveal["number"] = p.numberShown();
    reveal["picture"] = p.pictureShown();
    reveal["shurikenName"] = p.shurikenNameShown();
  }
  return {{"chestRow", row}, {"gemQuestion", question}, {"chestReveal", reveal}};
}
