// Base of every screen and pop-up: shown by activating its object, hidden by deactivating it.
#pragma once

#include "engine/core/Component.h"

class UIPanel : public engine::Component {
 public:
  /// Set per panel in the scene data; carried with the panel, consulted by nothing.
  bool isPopupWindow = false;

  /// Not called by the framework; kept as the panels' common vocabulary.
  virtual void ShowPanel() {}
  /// The panel's answer to the back key. Return true when handled; a panel that returns false
  /// must leave the panel stack as it was.
  virtual bool BackButtonPressed() { return false; }

  void Deserialize(const engine::Fields& fields) override;

 protected:
  /// True when GameManager's top panel is this one (for answers that act "only when on top").
  bool IsTopPanel() const;
};
