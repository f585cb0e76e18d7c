// A small card of one mission: its type's title and its goal written into the description. No
// screen shows one today; the HUD's intro cards are GameMissionIntroPanel.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}
struct MissionData;

/// Template fields "missionTitle" and "missionDesc": names of the descendants whose Texts show
/// the title and the description (default "Title" and "Desc").
class MissionIntroPanel : public engine::Component {
 public:
  engine::Text* missionTitle = nullptr;
  engine::Text* missionDesc = nullptr;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;

  /// Activates or deactivates the card's object.
  void SetActive(bool active);
  /// Title and description of the mission's type, the goal in the description (×10, in metres,
  /// for Infiltration). An endless mission changes nothing.
  void SetUI(const MissionData& missionData);

 private:
  std::string m_titleName = "Title";
  std::string m_descName = "Desc";
};
