// Particle emission and ageing, and audio playback on the game clock.
#include "platform/effects.h"

#include <algorithm>
#include <cmath>

#include "platform/events.h"
#include "platform/services.h"
#include "platform/sound_output.h"
#include "platform/time.h"

namespace platform {

namespace {
float unit(unsigned& s) {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) / float(1 << 24);
}
}  // namespace

void ParticleSystem::start() {
    seed_ = 2166136261u;
    for (char c : gameObject().name()) seed_ = (seed_ ^ unsigned(c)) * 16777619u;
    // A run holds at most about rate x lifetime particles: room for them before the first frame,
    // so that emitting them frame by frame allocates nothing.
    particles_.reserve(std::size_t(std::max(0.0f, rate * lifetime)) + 2);
    if (playOnStart) play();
}

void ParticleSystem::play() {
    // A run that has ended counts as stopped even before this frame's update has noticed it.
    if (!isPlaying()) services().events.record("particles.play", gameObject().name());
    playing_ = true;
    playedAt_ = services().time.timeExact();
    emitCarry_ = 0;
}

void ParticleSystem::stop() { playing_ = false; }

bool ParticleSystem::isPlaying() const {
    if (!playing_) return false;
    return loop || services().time.timeExact() - playedAt_ < duration + lifetime;
}

void ParticleSystem::update() {
    float dt = services().time.deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    double elapsed = services().time.timeExact() - playedAt_;
    if (!loop && elapsed >= duration + lifetime) {
        playing_ = false;
        return;
    }
    if (!loop && elapsed >= duration) return;
    // Calm motion: the system still plays (for the screens' guards and the events) but emits nothing.
    if (services().reduceMotion) return;
    emitCarry_ += rate * dt;
    while (emitCarry_ >= 1) {
        emitCarry_ -= 1;
        Vector3 dir{unit(seed_) * 2 - 1, unit(seed_) * 2 - 1, unit(seed_) * 2 - 1};
        float len = dir.length();
        if (len < 1e-3f) dir = {0, 1, 0}, len = 1;
        dir = dir / len;
        Particle p;
        p.position = dir * (radius * unit(seed_));
        p.velocity = dir * (speed * (0.5f + unit(seed_)));
        p.lifetime = lifetime * (0.6f + 0.4f * unit(seed_));
        p.size = size * (0.6f + 0.8f * unit(seed_));
        particles_.push_back(p);
    }
}

void AudioSource::play() {
    played_ = true;
    playedAt_ = services().time.timeExact();
    services().events.record("audio.play", gameObject().name());
    if (clip) services().sound.playSound(*clip, volume);
}

bool AudioSource::isPlaying() const {
    return played_ && clip && services().time.timeExact() - playedAt_ < clip->length();
}

}  // namespace platform
