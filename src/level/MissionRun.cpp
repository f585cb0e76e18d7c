/*
 * Keeps a non-owning pointer to the installed run; while it is null, callers share s_noRun.
 */
#include "level/MissionRun.h"

namespace {
MissionRun s_noRun;
MissionRun* s_current = nullptr;
}  // namespace

MissionRun& MissionRun::Current() { return s_current ? *s_current : s_noRun; }

void MissionRun::Install(MissionRun* run) { s_current = run; }
