// The one reset of everything the game keeps for the whole process: the run's, the tutorial's,
// the ninja's and the game flow's statics, the save and the shuriken catalogue it was read into,
// the advertising counters, the window mode, the frame clock, the input, the preferences, the
// language, the log's counts, and the caches that report a fault only once.
#pragma once

/// Puts the process-wide state back to how a fresh process starts, so that one process can
/// play what many would (the test binaries call it before every test). Call it with no scene
/// alive: the save is closed without being written. Registered components and loaded assets
/// are kept; of the services, the ones the game installs itself (the in-house advertising, the
/// local games service) are taken down, and one that a caller installed stays theirs.
void ResetProcessState();
