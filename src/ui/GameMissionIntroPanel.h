// One mission intro card of the HUD: the card of the mission type, with its goal written in.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class GameMissionIntroPanel : public engine::Component {
 public:
  /// Template field "missionDescText": the name of the descendant whose Text shows the goal.
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void SetText(const std::string& text);
  const std::string& text() const { return m_text; }

 private:
  engine::Text* missionDescText = nullptr;
  std::string m_descName = "Desc";
  std::string m_text;
};
