/*
 * Keeps one unowned pointer to the current flow, with a static do-nothing flow as fallback.
 */
#include "ui/ScreenFlow.h"

namespace {
ScreenFlow s_noFlow;
ScreenFlow* s_current = nullptr;
}  // namespace

ScreenFlow& ScreenFlow::Current() { return s_current ? *s_current : s_noFlow; }

bool ScreenFlow::Installed() { return s_current != nullptr; }

void ScreenFlow::Install(ScreenFlow* flow) { s_current = flow; }
