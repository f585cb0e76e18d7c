// What the current mission run has counted, and its mode: raised by the level's objects, read by
// the run's goal, the HUD and the report. Process-wide like the run itself; LevelManager clears it
// when a mission starts.
#pragma once

class RunState {
 public:
  static int CrushedBridges() { return s_crushedBridges; }
  static void SetCrushedBridges(int v) { s_crushedBridges = v; }
  static int SoldiersKilled() { return s_soldiersKilled; }
  static void SetSoldiersKilled(int v) { s_soldiersKilled = v; }
  static int Shrines() { return s_shrines; }
  static void SetShrines(int v) { s_shrines = v; }
  static int Scrolls() { return s_scrolls; }
  static void SetScrolls(int v) { s_scrolls = v; }
  /// Every counter back to 0 (the mode is left as it is).
  static void ClearCounters() { s_crushedBridges = s_soldiersKilled = s_shrines = s_scrolls = 0; }

  /// The run belongs to the tutorial: the meters fill faster, a lost life is not the end.
  static inline bool tutorialMode = false;

 private:
  static inline int s_crushedBridges = 0;
  static inline int s_soldiersKilled = 0;
  static inline int s_shrines = 0;
  static inline int s_scrolls = 0;
};
