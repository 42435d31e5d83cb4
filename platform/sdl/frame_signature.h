// A hash of everything a frame's picture depends on: when two frames have the same signature,
// the second would draw exactly the pixels of the first, so it need not be drawn at all.
#pragma once

#include <cstdint>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/time.h"
#include "sdl/gl_effects.h"

namespace platform::sdl {

// What the renderer adds to the scene's state: its own pictures changing (an upload), the
// target's size.
struct FrameInputs {
    int width = 0, height = 0;  // of the stage the scene is drawn on
    unsigned pictureGeneration = 0;
    // What hides the rest: the house ad over everything, or the interface image over the world
    // and the interface before it (see UiPass::cover). What is hidden does not count.
    bool adCovers = false;
    const GameObject* cover = nullptr;
    // Which materials' looks change with the clock alone.
    Effects* effects = nullptr;
};

// The clock effects animate by: calm motion stills them too, showing them as at the start.
inline float effectsClock(Engine& engine) { return engine.options().reduceMotion ? 0.0f : engine.time().time(); }

// Every object's activity, placement and drawn fields, the cameras, the texts and the house ad;
// a frame in which something is animated by time alone (an effect reading the clock, live particles, the
// "Copied" note) gets a new signature every frame.
std::uint64_t frameSignature(Engine& engine, const FrameInputs& inputs);

}  // namespace platform::sdl
