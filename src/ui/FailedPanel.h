// The failed-mission screen: the progress reached and the gold kept, and the next control once
// the overlay's sequence ends. Shown on an emptied stack, it reads the back key itself.
#pragma once

#include <string>

#include "progress/MissionData.h"
#include "ui/UIPanel.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class FailedPanel : public UIPanel {
 public:
  static inline FailedPanel* instance = nullptr;

  /// Template fields name descendants: "missionSummary", "coinSummary" (Texts), "nextButton".
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void UpdateFailPanel(const MissionData& missionData);
  static void ShowNextButton();

  engine::Text* missionSummary = nullptr;
  engine::Text* coinSummary = nullptr;
  engine::GameObject* nextButton = nullptr;

 private:
  std::string m_names[3] = {"MissionSummary", "CoinSummary", "NextButton"};
};
