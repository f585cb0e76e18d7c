// The failed-mission screen: the progress reached and the gold kept, and the next control once
// the overlay's sequence ends. Shown on an emptied stack, it reads the back key itself.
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

class FailedPanel : public UIPanel {
 public:
  static inline FailedPanel* instance = nullptr;

  /// Template fields name descendants: "missionSummary", "coinSummary" (Texts), "nextButton".
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void UpdateFailPanel(const MissionData& missionData);
  static void ShowNextButton();

  engine::SceneRef<engine::Text> missionSummary{this, "missionSummary", "MissionSummary", engine::RefNeed::Required,
                                                engine::RefFrom::Descendant};
  engine::SceneRef<engine::Text> coinSummary{this, "coinSummary", "CoinSummary", engine::RefNeed::Required,
                                             engine::RefFrom::Descendant};
  engine::SceneRef<engine::GameObject> nextButton{this, "nextButton", "NextButton", engine::RefNeed::Required,
                                                  engine::RefFrom::Descendant};

 private:
  // The goal line, written over the last loss's.
  std::string m_summary;
};
