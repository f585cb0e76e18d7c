// The end screen of an endless run: the new or standing best, the distance run and the gold
// kept. Shown on an emptied stack, it reads the back key itself.
#pragma once

#include <string>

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
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void UpdateEndlessPanel(const MissionData& missionData, bool highscore);
  static void ShowNextButton();

  engine::Text* bestScoreText = nullptr;
  engine::Text* endlessScoreText = nullptr;
  engine::Text* coinSummary = nullptr;
  engine::GameObject* nextButton = nullptr;

 private:
  std::string m_names[4] = {"BestScore", "EndlessScore", "CoinSummary", "NextButton"};
};
