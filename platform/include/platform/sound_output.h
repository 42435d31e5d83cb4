// Where audio sources send the sounds they play.
#pragma once

namespace platform {

class AudioClip;

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts the clip at once at this volume (0 to 1); returns without waiting for it.
    virtual void playSound(const AudioClip& clip, float volume) = 0;
};

}  // namespace platform
