// One of the two control-scheme choices of the settings screen, drawn active or inactive.
#pragma once

#include <string>

#include "engine/core/Component.h"

/// Template fields: "activeImage", "inactiveImage" (sprite names). The image drawn is the one
/// on this object (the control's own).
class SettingsSwipeButton : public engine::Component {
 public:
  std::string activeImage, inactiveImage;

  void Deserialize(const engine::Fields& fields) override;
  void Start() override { SetButtonActive(false); }
  void SetButtonActive(bool on);
  bool isActive() const { return m_active; }

 private:
  bool m_active = false;
};
