// Finding SDL_mixer's calls by name in the library loaded on its own.
#include "sdl/mixer_library.h"

#include <dlfcn.h>

#include <optional>

namespace platform::sdl {

namespace {
template <typename Call>
bool find(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

std::optional<MixerLibrary> load() {
    // Its own scope (RTLD_LOCAL): nothing loaded later resolves a symbol through it.
    void* h = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        SDL_SetError("%s", dlerror());
        return std::nullopt;
    }
    MixerLibrary m{};
    bool all = find(h, "Mix_OpenAudio", m.openAudio) && find(h, "Mix_CloseAudio", m.closeAudio) &&
               find(h, "Mix_AllocateChannels", m.allocateChannels) && find(h, "Mix_LoadWAV", m.loadWav) &&
               find(h, "Mix_FreeChunk", m.freeChunk) && find(h, "Mix_GroupAvailable", m.groupAvailable) &&
               find(h, "Mix_GroupOldest", m.groupOldest) && find(h, "Mix_Volume", m.volume) &&
               find(h, "Mix_PlayChannel", m.playChannel) && find(h, "Mix_HaltChannel", m.haltChannel);
    if (!all) {
        SDL_SetError("libSDL2_mixer-2.0.so.0 lacks a call: %s", dlerror());
        return std::nullopt;
    }
    return m;
}
}  // namespace

const MixerLibrary* mixerLibrary() {
    static const std::optional<MixerLibrary> library = load();
    return library ? &*library : nullptr;
}

}  // namespace platform::sdl
