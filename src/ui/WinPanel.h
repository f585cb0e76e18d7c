// The won-mission screen: what the mission asked, the gold, experience and chest it paid, and
// the next (or level-up) control once the overlay's sequence ends. Shown on an emptied stack,
// it reads the back key itself.
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "engine/ui/Text.h"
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
  void Awake() override;
  void OnDestroy() override;
  /// The back key, from the moment the screen is active: leaves for the upgrade screen, except
  /// while a panel (the level-up screen) is pushed over it.
  void Update() override;

  void UpdateWinPanel(const MissionData& missionData, bool leveledUp, ChestAwardType chestType);
  /// Shows the level-up control when the run raised the level, else the next control.
  static void ShowNextButton();

  bool didLevelUp = false;
  engine::SceneRef<engine::Text> missionSummary{this, "missionSummary", "MissionSummary", engine::RefNeed::Required,
                                                engine::RefFrom::Descendant};
  engine::SceneRef<engine::Text> coinSummary{this, "coinSummary", "CoinSummary", engine::RefNeed::Required,
                                             engine::RefFrom::Descendant};
  engine::SceneRef<engine::Text> xpSummary{this, "xpSummary", "XpSummary", engine::RefNeed::Required,
                                           engine::RefFrom::Descendant};
  engine::SceneRef<engine::Text> chestText{this, "chestText", "ChestText", engine::RefNeed::Required,
                                           engine::RefFrom::Descendant};
  engine::SceneRef<engine::GameObject> nextButton{this, "nextButton", "NextButton", engine::RefNeed::Required,
                                                  engine::RefFrom::Descendant};
  engine::SceneRef<engine::GameObject> levelUpButton{this, "levelUpButton", "LevelUpButton", engine::RefNeed::Required,
                                                     engine::RefFrom::Descendant};

 private:
  // The goal line, written over the last win's: a second win makes no new string.
  std::string m_summary;
};
