// The continue offer inside the HUD; a sub-view, never on the stack.
#pragma once

#include <string>

#include "ui/UIPanel.h"

namespace engine {
class Text;
}

class ContinuePopup : public UIPanel {
 public:
  /// Template field "gemsCostText": the descendant whose Text shows the price.
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;

  /// Writes the price, CONTINUE_COST_GEMS, into the price label.
  void SetupContinuePopup();
  /// The accept control: pays 3 gems and continues the run, or opens the store's gem page (the
  /// offer stays) when the player has fewer.
  void YesContinue();
  /// The decline control (and the HUD's back key while the offer shows): the run ends as lost.
  void NoContinue();
  /// Its controls send "YesContinue" and "NoContinue" to this object.
  void OnMessage(std::string_view message) override;

 private:
  engine::Text* gemsCostText = nullptr;
  std::string m_costName = "GemsCost";
};
