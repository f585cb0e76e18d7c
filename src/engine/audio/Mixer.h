// SDL_mixer, loaded when the game first opens a sound device instead of with the executable:
// the library brings some thirty others (synthesisers, codecs, sound servers) whose loading
// was a fifth of a headless start, which never plays a sound.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

/// The SDL_mixer functions the audio backend calls. The library stays loaded for the rest of
/// the process once loaded (its threads and allocations may outlive a close).
struct Mixer {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_GetChunk) GetChunk = nullptr;

  /// Loads the library on the first call; nullptr when it or one of its functions is missing,
  /// with the reason (the library's file, SDL's message) in `error`.
  static const Mixer* Load(std::string& error);
  /// The loaded library: only after Load() succeeded (every caller runs with a device open).
  static const Mixer& Get();
};

}  // namespace engine
