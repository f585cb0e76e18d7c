#include "ui/ShurikenSelectPanel.h"

#include "game/GameManager.h"

bool ShurikenSelectPanel::BackButtonPressed() {
  return true;
}
