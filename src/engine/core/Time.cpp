/*
 * Holds the shared clock values and a Reset that restores the same starting state: timeScale at 1,
 * everything else zero or false.
 */
#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
float Time::timeScale = 1.0f;
double Time::time = 0.0;
double Time::unscaledTime = 0.0;
double Time::fixedTime = 0.0;
std::int64_t Time::frameCount = 0;
bool Time::inFixedStep = false;

void Time::Reset() {
  deltaTime = 0.0f;
  unscaledDeltaTime = 0.0f;
  timeScale = 1.0f;
  time = 0.0;
  unscaledTime = 0.0;
  fixedTime = 0.0;
  frameCount = 0;
  inFixedStep = false;
}

}  // namespace engine
