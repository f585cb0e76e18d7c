// The continue offer inside the HUD; a sub-view, never on the stack.
#pragma once

#include "ui/UIPanel.h"

class ContinuePopup : public UIPanel {
 public:
};
