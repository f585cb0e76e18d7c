// The free-gift question that comes before the rating question.
#pragma once

#include "ui/AskToRatePanel.h"

class FreeGiftAskToRatePanel : public AskToRatePanel {};
