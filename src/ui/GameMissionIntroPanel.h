// One mission intro card of the HUD: the card of the mission type, with its goal written in.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Text.h"

class GameMissionIntroPanel : public engine::Component {
 public:
  /// Template field "missionDescText": the name of the descendant whose Text shows the goal.
  void SetText(const std::string& text);
  const std::string& text() const { return m_text; }

 private:
  engine::SceneRef<engine::Text> missionDescText{this, "missionDescText", "Desc", engine::RefNeed::Required,
                                                 engine::RefFrom::Descendant};
  std::string m_text;
};
