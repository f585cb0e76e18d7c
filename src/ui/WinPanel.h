// The won-mission screen: what the mission asked, the gold, experience and chest it paid, and
// the next (or level-up) control once the overlay's sequence ends. Shown on an emptied stack,
// it reads the back key itself.
#pragma once

#include <string>

#include "progress/ChestAwardType.h"
#include "progress/MissionData.h"
#include "ui/UIPanel.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class WinPanel : public UIPanel {
 public:
  /// The first WinPanel created.
  static inline WinPanel* instance = nullptr;

  /// Template fields name descendants: "missionSummary", "coinSummary", "xpSummary",
  /// "chestText" (Texts), "nextButton", "levelUpButton" (objects).
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  /// The back key, from the moment the screen is active: leaves for the upgrade screen, except
  /// while a panel (the level-up screen) is pushed over it.
  void Update() override;

  void UpdateWinPanel(const MissionData& missionData, bool leveledUp, ChestAwardType chestType);
  /// Shows the level-up control when the run raised the level, else the next control.
  static void ShowNextButton();

  bool didLevelUp = false;
  engine::Text* missionSummary = nullptr;
  engine::Text* coinSummary = nullptr;
  engine::Text* xpSummary = nullptr;
  engine::Text* chestText = nullptr;
  engine::GameObject* nextButton = nullptr;
  engine::GameObject* levelUpButton = nullptr;

 private:
  std::string m_names[6] = {"MissionSummary", "CoinSummary", "XpSummary", "ChestText", "NextButton", "LevelUpButton"};
};
