#include "app/ProcessState.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Templates.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/KeyNavigation.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/TutorialManager.h"
#include "level/GroundSkin.h"
#include "ui/BackButtonRegister.h"

void ResetProcessState() {
  LevelManager::ResetProcessState();
  TutorialManager::ResetProcessState();
  GameManager::ResetProcessState();
  engine::Fields::ForgetReportedKeys();
  engine::Templates::ForgetCheckedFiles();
  engine::Fonts::Reset();
  engine::KeyNavigation::ResetProcessState();
  GroundSkin::ForgetReported();
  BackButtonRegister::ResetProcessState();
}
