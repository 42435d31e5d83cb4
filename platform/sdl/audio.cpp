// Opening the sound device (or the dummy one), loading each clip once and playing it.
#include "sdl/audio.h"

#include <SDL.h>
#include <dlfcn.h>
#include "sdl/mixer_library.h"

#include <algorithm>
#include <cstdio>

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

// Called with the first sound, not at start: on a machine without a sound card ALSA's probing
// alone takes about 100 ms before the dummy driver takes over, which start-up would pay.
bool openDevice(const MixerLibrary& mix) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (mix.openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
}  // namespace

SoundPlayer::SoundPlayer() = default;

bool SoundPlayer::open() {
    if (state_ != State::Closed) return state_ == State::Open;
    state_ = State::Failed;
    mix_ = mixerLibrary();
    if (!mix_) {
        std::fprintf(stderr, "sooth: warning: no sound: %s\n", SDL_GetError());
        return false;
    }
    silenceAlsa();
    if (!openDevice(*mix_)) {
        // No device (a server, a container): the dummy driver still plays for the clip's length,
        // and SDL's own reason is told once.
        std::fprintf(stderr, "sooth: warning: no sound device (%s); sounds are silent\n", SDL_GetError());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!openDevice(*mix_)) {
            std::fprintf(stderr, "sooth: warning: no sound: %s\n", SDL_GetError());
            return false;
        }
    }
    mix_->allocateChannels(16);
    state_ = State::Open;
    return true;
}

SoundPlayer::~SoundPlayer() {
    if (state_ != State::Open) return;
    mix_->haltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        if (chunk) mix_->freeChunk(chunk);
    mix_->closeAudio();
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
        Mix_Chunk* chunk = mix_->loadWav(path.c_str());
        if (!chunk)
            std::fprintf(stderr, "sooth: warning: %s: cannot load the sound (%s)\n", path.c_str(), SDL_GetError());
        it = chunks_.emplace(path, chunk).first;
    }
    if (!it->second) return;
    // The volume is set on the channel before it starts, so no sample plays at the old one.
    int channel = mix_->groupAvailable(-1);
    if (channel < 0) channel = mix_->groupOldest(-1);
    mix_->volume(channel, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    mix_->playChannel(channel, it->second, 0);
}

}  // namespace platform::sdl
