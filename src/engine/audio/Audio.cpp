/*
 * Opens and closes the sound device and records which source holds which mixer channel. Init
 * starts from a closed state and sets g_open only when the subsystem, the mixer and the device
 * have all come up; an earlier failure leaves the silent backend in force. Sources and clips ask
 * silent() before they use the device, and clips take their length from the format stored here.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
bool g_open = false;
// The values until a device reports its own: 2 channels of 16 bits make 4 bytes per frame.
int g_frequency = 44100;
int g_bytesPerFrame = 4;
// Indexed by mixer channel.
std::array<std::uint64_t, Audio::kChannels> g_owners{};
}  // namespace

void Audio::Init(bool headless) {
  Shutdown();
  // Shutdown returns early when no device was open, so clips loaded on the silent backend, which
  // hold no samples, must be dropped here.
  AudioClip::ClearCache();
  if (headless) {
    Log::Info("audio: silent (headless)");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warningf("audio: silent, no audio system: {}", SDL_GetError());
    return;
  }
  std::string error;
  const Mixer* mix = Mixer::Load(error);
  if (!mix) {
    Log::Warningf("audio: silent, no mixer: {}", error);
    // Gives back the subsystem started above, as the failed device opening below does too.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warningf("audio: silent, no device opened: {}", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // Init returns the formats it has ready as bits. Without Ogg the device is still used, as WAV
  // files can play.
  if ((mix->Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) Log::Warningf("audio: no Ogg support: {}", Mix_GetError());
  mix->AllocateChannels(kChannels);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (mix->QuerySpec(&frequency, &format, &channels) != 0) {
    g_frequency = frequency;
    // The device may differ from what was requested: 32-bit samples on 2 channels give 2 * 4 = 8
    // bytes per frame.
    g_bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  }
  g_owners.fill(0);
  g_open = true;
  Log::Infof("audio: {} Hz, {} channels, driver {}", g_frequency, channels,
             SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
}

void Audio::Shutdown() {
  if (!g_open) return;
  const Mixer& mix = Mixer::Get();
  // Channel -1 means all channels. Playback ends before the cached clips release their samples,
  // and those go before the device closes.
  mix.HaltChannel(-1);
  AudioClip::ClearCache();
  mix.CloseAudio();
  mix.Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
  g_owners.fill(0);
}

bool Audio::silent() { return !g_open; }
int Audio::frequency() { return g_frequency; }
int Audio::bytesPerFrame() { return g_bytesPerFrame; }

// A channel out of range is ignored, and ChannelOwner answers 0 for it.
void Audio::ClaimChannel(int channel, std::uint64_t owner) {
  if (channel >= 0 && channel < kChannels) g_owners[static_cast<size_t>(channel)] = owner;
}

std::uint64_t Audio::ChannelOwner(int channel) {
  return channel >= 0 && channel < kChannels ? g_owners[static_cast<size_t>(channel)] : 0;
}

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>("AudioSource"); }

}  // namespace engine
