/*
 * Binds SDL_mixer at run time: the shared library is opened by file name, its functions are looked
 * up by symbol, and the finished table is kept in one process-wide copy. Load has to succeed
 * before Get is used; after that, further Load calls hand back the same table without opening the
 * library again.
 */
#include "engine/audio/Mixer.h"

#include <SDL.h>

namespace engine {
namespace {

#if defined(__ANDROID__)
constexpr const char* kLibrary = "libSDL2_mixer.so";
#else
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
#endif

Mixer g_mixer;
bool g_loaded = false;

template <typename F>
bool Resolve(void* library, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  if (!out) error = std::string(kLibrary) + " has no " + name + ": " + SDL_GetError();
  return out != nullptr;
}

}  // namespace

const Mixer* Mixer::Load(std::string& error) {
  if (g_loaded) return &g_mixer;
  void* library = SDL_LoadObject(kLibrary);
  if (!library) {
    error = std::string("cannot load ") + kLibrary + ": " + SDL_GetError();
    return nullptr;
  }
  // Filled in a local first, so a failure partway leaves g_mixer untouched and a later call starts
  // over.
  Mixer m;
  // The && chain stops at the first missing symbol, so error names that one.
  const bool all =
      Resolve(library, "Mix_OpenAudio", m.OpenAudio, error) &&
      Resolve(library, "Mix_CloseAudio", m.CloseAudio, error) && Resolve(library, "Mix_Init", m.Init, error) &&
      Resolve(library, "Mix_Quit", m.Quit, error) && Resolve(library, "Mix_QuerySpec", m.QuerySpec, error) &&
      Resolve(library, "Mix_AllocateChannels", m.AllocateChannels, error) &&
      Resolve(library, "Mix_LoadWAV", m.LoadWAV, error) && Resolve(library, "Mix_FreeChunk", m.FreeChunk, error) &&
      Resolve(library, "Mix_PlayChannel", m.PlayChannel, error) &&
      Resolve(library, "Mix_HaltChannel", m.HaltChannel, error) && Resolve(library, "Mix_Volume", m.Volume, error) &&
      Resolve(library, "Mix_Playing", m.Playing, error) && Resolve(library, "Mix_GetChunk", m.GetChunk, error);
  if (!all) {
    SDL_UnloadObject(library);
    return nullptr;
  }
  g_mixer = m;
  g_loaded = true;
  return &g_mixer;
}

const Mixer& Mixer::Get() {
  SDL_assert(g_loaded);
  return g_mixer;
}

}  // namespace engine
