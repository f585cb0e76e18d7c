// The level-up screen; it does not answer the back key.
#pragma once

#include "ui/UIPanel.h"

class LevelUpPanel : public UIPanel {
 public:
};
