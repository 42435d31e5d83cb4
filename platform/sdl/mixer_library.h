// SDL_mixer loaded with the first sound instead of linked: it and the codec libraries it needs
// (fluidsynth and jack, opus, vorbis, modplug) would otherwise join the global symbol scope at
// every start, and loading the program and the GL driver's libraries searches through all of it.
#pragma once

#include <SDL_mixer.h>

namespace platform::sdl {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadWAV) loadWav;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_GroupAvailable) groupAvailable;
    decltype(&Mix_GroupOldest) groupOldest;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_HaltChannel) haltChannel;
};

// The library's calls, loaded once and kept; null when it or one of them cannot be loaded, with
// the reason in SDL_GetError().
const MixerLibrary* mixerLibrary();

}  // namespace platform::sdl
