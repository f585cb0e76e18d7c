#include "app/ReplayRecorder.h"

ReplayRecorder::ReplayRecorder() { engine::Input::SetObserver(this); }

ReplayRecorder::~ReplayRecorder() { engine::Input::SetObserver(nullptr); }

void ReplayRecorder::OnTouch(int fingerId, engine::TouchPhase phase, engine::Vec2 pixelPos) {
  m_replay.AddTouch(m_frame, fingerId, static_cast<int>(phase), pixelPos);
}

void ReplayRecorder::OnKey(SDL_Scancode key, bool down) { m_replay.AddKey(m_frame, static_cast<int>(key), down); }

void ReplayRecorder::OnBack() { m_replay.AddBack(m_frame); }

void ReplayRecorder::OnButton(int pad, SDL_GameControllerButton button, bool down) {
  m_replay.AddButton(m_frame, pad, static_cast<int>(button), down);
}

void ReplayRecorder::OnAxis(int pad, SDL_GameControllerAxis axis, int value) {
  m_replay.AddAxis(m_frame, pad, static_cast<int>(axis), value);
}

void ReplayRecorder::FrameTime(float seconds) {
  if (seconds == m_frameTime) return;
  m_frameTime = seconds;
  m_replay.AddFrameTime(m_frame, seconds);
}

void ReplayRecorder::Pause(bool paused) { m_replay.AddPause(m_frame, paused); }

void ReplayRecorder::ScreenSize(int width, int height) {
  if (!m_screenKnown) {
    m_screenKnown = true;
    m_replay.screenWidth = width;
    m_replay.screenHeight = height;
  } else if (width != m_width || height != m_height) {
    m_replay.AddScreen(m_frame, width, height);
  }
  m_width = width;
  m_height = height;
}
