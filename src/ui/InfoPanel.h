// The currency bar; a sub-view shown beside the menus, never on the stack.
#pragma once

#include "ui/UIPanel.h"

class InfoPanel : public UIPanel {
 public:
};
