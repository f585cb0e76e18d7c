/*
 * Keeps one process-wide volume and pushes every change to the live sources.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace engine {
namespace {
float g_volume = 1.0f;
}

float AudioListener::volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
  g_volume = std::clamp(volume, 0.0f, 1.0f);
  AudioSource::ApplyVolumeToAll();
}

}  // namespace engine
