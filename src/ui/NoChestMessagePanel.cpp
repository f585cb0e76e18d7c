/*
 * Starts the stored mission through ForcePlayMission, which skips the chest slot check.
 */
#include "ui/NoChestMessagePanel.h"

void NoChestMessagePanel::AcceptNoChest() {
  if (mainPanel && missionButton) mainPanel->ForcePlayMission(missionButton);
}
