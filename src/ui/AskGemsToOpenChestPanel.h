// The question whether to open a chest for gems; it does not answer the back key.
#pragma once

#include "ui/UIPanel.h"

class AskGemsToOpenChestPanel : public UIPanel {
 public:
};
