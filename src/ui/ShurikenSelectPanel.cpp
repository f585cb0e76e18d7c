/*
 * Answers the back key with true and does nothing else.
 */
#include "ui/ShurikenSelectPanel.h"

bool ShurikenSelectPanel::BackButtonPressed() { return true; }
