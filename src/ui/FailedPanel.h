// The failed-mission screen; shown on an emptied stack, it reads the back key itself.
#pragma once

#include "ui/UIPanel.h"

class FailedPanel : public UIPanel {
 public:
};
