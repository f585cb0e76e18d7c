// The question whether to play without a chest when every chest slot is full; it does not answer the back key.
#pragma once

#include "ui/UIPanel.h"

class NoChestMessagePanel : public UIPanel {
 public:
};
