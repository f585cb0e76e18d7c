// The end screen of an endless run; shown on an emptied stack, it reads the back key itself.
#pragma once

#include "ui/UIPanel.h"

class EndlessFinishPanel : public UIPanel {
 public:
};
