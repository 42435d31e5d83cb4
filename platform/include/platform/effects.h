// Particle systems and audio sources: started by code, running on the game clock.
#pragma once

#include <vector>

#include "platform/assets.h"
#include "platform/math.h"
#include "platform/object.h"

namespace platform {

struct Particle {
    Vector3 position;  // relative to the system's object
    Vector3 velocity;
    float age = 0, lifetime = 1, size = 0.1f;
};

// Emits soft billboards; a system that is not looping reports playing for its duration plus
// the lifetime of its last particles.
class ParticleSystem : public Component {
public:
    float duration = 2;
    bool loop = false;
    bool playOnStart = false;
    float rate = 30;  // particles per second
    float lifetime = 1.5f;
    float speed = 1;
    float size = 0.15f;
    float radius = 0.5f;  // emission sphere
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    Sprite* texture = nullptr;
    int sortingOrder = 0;

    void play();
    void stop();
    bool isPlaying() const;
    const std::vector<Particle>& particles() const { return particles_; }

    void start() override;
    void update() override;

private:
    bool playing_ = false;
    double playedAt_ = 0;
    double emitCarry_ = 0;
    unsigned seed_ = 12345;  // its own stream, not the engine's Random (see random.h)
    std::vector<Particle> particles_;
};

// Plays one clip; "playing" lasts the clip's length on the game clock.
class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    float volume = 1;

    void play();
    bool isPlaying() const;

private:
    bool played_ = false;
    double playedAt_ = 0;
};

}  // namespace platform
