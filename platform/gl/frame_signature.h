// A hash of everything a frame's picture depends on: when two frames have the same signature,
// the second would draw exactly the pixels of the first, so it need not be drawn at all.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/object.h"
#include "platform/render_list.h"

namespace platform::gl {

// What the renderer adds to the render list: its own pictures changing (an upload), what hides
// the rest, and which shaders animate by the clock alone.
struct FrameInputs {
    unsigned pictureGeneration = 0;
    // What hides the rest: the house ad over everything, or the interface image over the world
    // and the interface before it (see UiPass::cover). What is hidden does not count.
    bool adCovers = false;
    const GameObject* cover = nullptr;
    // By shader id: whether what it draws changes with the effects' clock.
    const std::vector<bool>* timed = nullptr;
};

// Every item of the list as drawn, the stage, the texts and the house ad; a frame in which
// something is animated by time alone (an effect reading the clock, live particles, the "Copied"
// note) gets a new signature every frame.
std::uint64_t frameSignature(const RenderList& list, const FrameInputs& inputs);

}  // namespace platform::gl
