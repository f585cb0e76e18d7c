// Writes a run into a Replay as it is played: installed as the input's observer, it takes
// every input change once, whatever fed it (the window, a script, the bot), stamped with the
// frame it happened in, plus the app's own changes that steer the run (frame time, pause,
// screen size).
#pragma once

#include "app/Replay.h"
#include "engine/input/Input.h"

class ReplayRecorder : public engine::Input::Observer {
 public:
  /// Installs itself as the input's observer until destroyed.
  ReplayRecorder();
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  Replay& replay() { return m_replay; }
  /// The frame later changes belong to; called before the frame's first input.
  void SetFrame(long long frame) { m_frame = frame; }

  void OnTouch(int fingerId, engine::TouchPhase phase, engine::Vec2 pixelPos) override;
  void OnKey(SDL_Scancode key, bool down) override;
  void OnBack() override;
  void OnButton(int pad, SDL_GameControllerButton button, bool down) override;
  void OnAxis(int pad, SDL_GameControllerAxis axis, int value) override;

  /// This frame's real time in seconds; written only when it differs from the last frame's.
  void FrameTime(float seconds);
  void Pause(bool paused);
  /// The screen's size this frame; the first call fills the header, later ones are written
  /// only when it changed.
  void ScreenSize(int width, int height);

 private:
  Replay m_replay;
  long long m_frame = 0;
  float m_frameTime = Replay::kDefaultFrameTime;
  bool m_screenKnown = false;
  int m_width = 0, m_height = 0;
};
