// A hash of everything a frame's picture depends on: when two frames have the same signature,
// the second would draw exactly the pixels of the first, so it need not be drawn at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render_list.h"

namespace platform::gl {

// What the renderer adds to the render list: its own pictures changing (an upload), what hides
// the rest, and which shaders animate by the clock alone.
struct FrameInputs {
    unsigned pictureGeneration = 0;
    // The interface image over the world and everything before it (see UiPass::cover), by its
    // place in the scene's interface then the overlay; none: kNoCover. What is hidden does not count.
    std::size_t cover = kNoCover;
    // By shader id: whether what it draws changes with the effects' clock.
    const std::vector<bool>* timed = nullptr;
    static constexpr std::size_t kNoCover = std::size_t(-1);
};

// Every item of the list as drawn, the stage and the texts; a frame in which something is
// animated by time alone (an effect reading the clock, live particles) gets a new signature every
// frame.
std::uint64_t frameSignature(const RenderList& list, const FrameInputs& inputs);

}  // namespace platform::gl
