// The main menu: the mission slots, the endless button, the experience bar, the chest row, the
// currency bar and the current shuriken; it offers the review once enough missions were played.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ChestButton.h"
#include "ui/EndlessButton.h"
#include "ui/MissionButton.h"
#include "ui/UIPanel.h"

class InfoPanel;

/// Template fields (paths below this object): "missionButtons" (list, slot 0 first),
/// "endlessButton", "experienceText", "experienceSlider" (a filled image), "experienceValueText",
/// "chestButtons" (list), "shurikenButtonIcon". Messages: "PlayEndlessMission".
class MainPanel : public UIPanel, public MissionButtonMenu {
 public:
  /// Preferences key of the version for which the rating question was last offered; while it
  /// is not this game's version (HXGameVersion::GAME_VERSION) finished runs are counted.
  static constexpr const char* kReviewAskKey = "reviewAsk";
  static constexpr int kReviewMissions = 4;
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnMessage(std::string_view message) override;
  bool BackButtonPressed() override;

  void SetButtons();
  void PlayMission(MissionButton* missionButton) override;
  void ForcePlayMission(MissionButton* missionButton);
  void PlayEndlessMission();
  int MissionLockedCount() const;
  /// The review question: once per stored "reviewAsk" value, after kReviewMissions missions.
  /// Returns whether it was asked.
  static bool AskForReviewIfDue();
  /// The experience bar's text: "EXPERIENCE_LEVEL" with the points into the level and the
  /// level's span; at the highest level (no next threshold, so no span) "EXPERIENCE_LEVEL_MAX"
  /// with all the points, not a negative span.
  static std::string ExperienceValueText(int xp, int min, int max);

  const std::vector<MissionButton*>& missionButtons() const { return m_missionButtons; }
  EndlessButton* endlessButton() const { return m_endlessButton; }
  const std::vector<ChestButton*>& chestButtons() const { return m_chestButtons; }

 private:
  void Refresh();

  engine::SceneRefList<MissionButton> m_missionButtonRefs{this, "missionButtons"};
  engine::SceneRefList<ChestButton> m_chestButtonRefs{this, "chestButtons"};
  std::vector<MissionButton*> m_missionButtons;
  std::vector<ChestButton*> m_chestButtons;
  engine::SceneRef<EndlessButton> m_endlessButton{this, "endlessButton"};
  engine::SceneRef<engine::Text> m_experienceText{this, "experienceText"};
  engine::SceneRef<engine::Image> m_experienceSlider{this, "experienceSlider"};
  engine::SceneRef<engine::Text> m_experienceValueText{this, "experienceValueText"};
  engine::SceneRef<engine::Image> m_shurikenButtonIcon{this, "shurikenButtonIcon"};
  bool m_reviewPending = false;
};
