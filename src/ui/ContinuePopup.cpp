/*
 * Shows the price of a continue and turns the two answers into calls on the current run. The
 * balance is checked before the payment, and the gems are taken before the run goes on.
 */
#include "ui/ContinuePopup.h"

#include <string>

#include "engine/ui/Text.h"
#include "level/MissionRun.h"
#include "progress/GameData.h"
#include "progress/PlayerStats.h"
#include "ui/ScreenFlow.h"

void ContinuePopup::SetupContinuePopup() {
  if (gemsCostText) gemsCostText->SetText(std::to_string(GameData::CONTINUE_COST_GEMS));
}

void ContinuePopup::YesContinue() {
  // Holding exactly the price is enough to continue.
  if (PlayerStats::PlayerGems() < GameData::CONTINUE_COST_GEMS) {
    ScreenFlow::Current().ShowStoreButtonToGems(true);
    return;
  }
  PlayerStats::PlayerGemsIncrement(-GameData::CONTINUE_COST_GEMS);
  MissionRun::Current().ContinueRun();
}

void ContinuePopup::NoContinue() { MissionRun::Current().DeclineContinue(); }

void ContinuePopup::OnMessage(std::string_view message) {
  if (message == "YesContinue")
    YesContinue();
  else if (message == "NoContinue")
    NoContinue();
}
