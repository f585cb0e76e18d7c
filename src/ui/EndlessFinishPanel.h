// The end screen of an endless run: the new or standing best, the distance run and the gold
// kept. Shown on an emptied stack, it reads the back key itself.
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "engine/ui/Text.h"
#include "progress/MissionData.h"
#include "ui/UIPanel.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class EndlessFinishPanel : public UIPanel {
 public:
  static inline EndlessFinishPanel* instance = nullptr;

  /// Template fields name descendants: "bestScoreText", "endlessScoreText", "coinSummary"
  /// (Texts), "nextButton".
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void UpdateEndlessPanel(const MissionData& missionData, bool highscore);
  static void ShowNextButton();

  engine::SceneRef<engine::Text> bestScoreText{this, "bestScoreText", "BestScore", engine::RefNeed::Required,
                                               engine::RefFrom::Descendant};
  engine::SceneRef<engine::Text> endlessScoreText{this, "endlessScoreText", "EndlessScore", engine::RefNeed::Required,
                                                  engine::RefFrom::Descendant};
  engine::SceneRef<engine::Text> coinSummary{this, "coinSummary", "CoinSummary", engine::RefNeed::Required,
                                             engine::RefFrom::Descendant};
  engine::SceneRef<engine::GameObject> nextButton{this, "nextButton", "NextButton", engine::RefNeed::Required,
                                                  engine::RefFrom::Descendant};

 private:
};
