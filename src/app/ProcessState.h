// The one reset of everything the game keeps for the whole process: the run's and the
// tutorial's statics, the game flow's, the back-key register, and the caches that report a fault
// only once.
#pragma once

/// Puts the process-wide state back to how a fresh process starts, so that one process can
/// play what many would (the test binaries call it before every test). Call it with no scene
/// alive. Registered components, loaded assets and open services are left as they are.
void ResetProcessState();
