// The continue offer inside the HUD; a sub-view, never on the stack.
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "engine/ui/Text.h"
#include "ui/UIPanel.h"

class ContinuePopup : public UIPanel {
 public:
  /// Template field "gemsCostText": the descendant whose Text shows the price.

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
  engine::SceneRef<engine::Text> gemsCostText{this, "gemsCostText", "GemsCost", engine::RefNeed::Required,
                                              engine::RefFrom::Descendant};
};
