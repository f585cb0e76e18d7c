// The 3-2-1 countdown after a paid continue, on real time while the game stays frozen; at its
// end the game runs again and the view hides itself.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Text.h"

class ContinueCountdownPanel : public engine::Component {
 public:
  /// Template field "countdownNumber": the descendant whose Text shows the number.

  /// Starts (or restarts) the countdown routine on this component from 3. Its object must be
  /// active.
  void StartCountdown();
  /// Stops the countdown where it is (the game is paused over it); the number stays on show.
  void Hold();
  /// Goes on from the number on show, which gets its full second again. Its object must be
  /// active.
  void ResumeCountdown();
  /// A wait that ends once the real clock has advanced by `time` seconds.
  static engine::WaitForSecondsRealtime WaitForRealSeconds(float time) { return {time}; }
  /// The number on show (3, 2, 1), 0 before the first start.
  int shownNumber() const { return m_shown; }

 private:
  engine::Routine Countdown(int from);
  void Show(int number);

  engine::SceneRef<engine::Text> countdownNumber{this, "countdownNumber", "Number", engine::RefNeed::Required,
                                                 engine::RefFrom::Descendant};
  engine::RoutineId m_routine{};
  int m_shown = 0;
};
