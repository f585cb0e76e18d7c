// A bare panel holding a shuriken list; it swallows the back key while it is on top.
#pragma once

#include <string>

#include "ui/UIPanel.h"

class LoadShurikenButtons;

/// Template fields: "buttonLoader" (path below this object to the list).
class ShurikenSelectPanel : public UIPanel {
 public:
  LoadShurikenButtons* buttonLoader = nullptr;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void ShowPanel() override {}
  bool BackButtonPressed() override;

 private:
  std::string m_loaderPath;
};
