// Opening the sound device (or the dummy one), loading each clip once and playing it.
#include "sdl/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <type_traits>

namespace platform::sdl {

namespace {
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own error lines (eight of them when a machine has no sound card) before SDL
// reports the failure; what matters is said once by the fallback below. The library stays
// loaded, SDL opens the same one.
void silenceAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&quietAlsa);
}
}  // namespace

// SDL_mixer brings its codecs' many shared libraries, which would cost every start-up: it is
// loaded with the first sound instead, and stays loaded (its libraries may not unload cleanly).
struct SoundPlayer::Mixer {
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_GroupAvailable) groupAvailable = nullptr;
    decltype(&Mix_GroupOldest) groupOldest = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;

    // False with SDL's error set when the library or one of its functions is missing.
    bool load() {
        void* lib = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
        if (!lib) return false;
        auto get = [lib](auto& f, const char* name) {
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(SDL_LoadFunction(lib, name));
            return f != nullptr;
        };
        return get(openAudio, "Mix_OpenAudio") && get(closeAudio, "Mix_CloseAudio") &&
               get(allocateChannels, "Mix_AllocateChannels") && get(loadWav, "Mix_LoadWAV") &&
               get(freeChunk, "Mix_FreeChunk") && get(groupAvailable, "Mix_GroupAvailable") &&
               get(groupOldest, "Mix_GroupOldest") && get(volume, "Mix_Volume") &&
               get(playChannel, "Mix_PlayChannel") && get(haltChannel, "Mix_HaltChannel");
    }
    bool openDevice() const {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
};

SoundPlayer::SoundPlayer() = default;

bool SoundPlayer::open() {
    if (state_ != State::Closed) return state_ == State::Open;
    state_ = State::Failed;
    mixer_ = std::make_unique<Mixer>();
    if (!mixer_->load()) {
        std::fprintf(stderr, "sooth: warning: no sound: %s\n", SDL_GetError());
        return false;
    }
    silenceAlsa();
    if (!mixer_->openDevice()) {
        // No device (a server, a container): the dummy driver still plays for the clip's length,
        // and SDL's own reason is told once.
        std::fprintf(stderr, "sooth: warning: no sound device (%s); sounds are silent\n", SDL_GetError());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!mixer_->openDevice()) {
            std::fprintf(stderr, "sooth: warning: no sound: %s\n", Mix_GetError());
            return false;
        }
    }
    mixer_->allocateChannels(16);
    state_ = State::Open;
    return true;
}

SoundPlayer::~SoundPlayer() {
    if (state_ != State::Open) return;
    mixer_->haltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        if (chunk) mixer_->freeChunk(chunk);
    mixer_->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SoundPlayer::driver() const {
    const char* d = state_ == State::Open ? SDL_GetCurrentAudioDriver() : nullptr;
    return d ? d : "";
}

void SoundPlayer::play(const std::string& path, float volume) {
    if (!open()) return;
    auto it = chunks_.find(path);
    if (it == chunks_.end()) {
        Mix_Chunk* chunk = mixer_->loadWav(path.c_str());
        if (!chunk)
            std::fprintf(stderr, "sooth: warning: %s: cannot load the sound (%s)\n", path.c_str(),
                         Mix_GetError());
        it = chunks_.emplace(path, chunk).first;
    }
    if (!it->second) return;
    // The volume is set on the channel before it starts, so no sample plays at the old one.
    int channel = mixer_->groupAvailable(-1);
    if (channel < 0) channel = mixer_->groupOldest(-1);
    mixer_->volume(channel, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    mixer_->playChannel(channel, it->second, 0);
}

}  // namespace platform::sdl
