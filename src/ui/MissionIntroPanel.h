// A small card of one mission: its type's title and its goal written into the description. No
// screen shows one today; the HUD's intro cards are GameMissionIntroPanel.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Text.h"

struct MissionData;

/// Template fields "missionTitle" and "missionDesc": names of the descendants whose Texts show
/// the title and the description (default "Title" and "Desc").
class MissionIntroPanel : public engine::Component {
 public:
  engine::SceneRef<engine::Text> missionTitle{this, "missionTitle", "Title", engine::RefNeed::Required,
                                              engine::RefFrom::Descendant};
  engine::SceneRef<engine::Text> missionDesc{this, "missionDesc", "Desc", engine::RefNeed::Required,
                                             engine::RefFrom::Descendant};

  /// Activates or deactivates the card's object.
  void SetActive(bool active);
  /// Title and description of the mission's type, the goal in the description (×10, in metres,
  /// for Infiltration). An endless mission changes nothing.
  void SetUI(const MissionData& missionData);

 private:
};
