// Sound through SDL_mixer (loaded with the first sound); with no sound device, SDL's dummy driver keeps clips timed.
#pragma once

#include <map>
#include <string>

struct Mix_Chunk;

namespace platform::sdl {

struct MixerLibrary;

class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Plays the file once at volume 0..1; the device opens with the first sound, each file loads
    // once.
    void play(const std::string& path, float volume);
    // The audio driver in use after the first sound ("dummy" when there was no device), or empty.
    std::string driver() const;

private:
    bool open();
    enum class State { Closed, Open, Failed } state_ = State::Closed;
    const MixerLibrary* mix_ = nullptr;  // loaded with the first sound
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace platform::sdl
