// A bare panel holding a shuriken list; it swallows the back key while it is on top.
#pragma once

#include "engine/core/SceneRef.h"
#include "ui/LoadShurikenButtons.h"
#include "ui/UIPanel.h"

/// Template fields: "buttonLoader" (path below this object to the list).
class ShurikenSelectPanel : public UIPanel {
 public:
  engine::SceneRef<LoadShurikenButtons> buttonLoader{this, "buttonLoader"};

  void ShowPanel() override {}
  bool BackButtonPressed() override;
};
