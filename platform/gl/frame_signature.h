// A hash of everything a frame's picture depends on: when two frames have the same signature,
// the second would draw exactly the pixels of the first, so it need not be drawn at all. The
// same hashes, part by part, tell which parts of a frame changed (see FrameDamage).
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

// One part of a frame as it is drawn, in drawing order: a world draw of a camera, an interface
// element (the scene's, then the overlay's, counted as cover() counts them), the focus ring or
// a caption, with a hash of everything its pixels depend on.
struct PartOfFrame {
    enum class Kind : unsigned char { World, Interface, Ring, Caption };
    Kind kind = Kind::World;
    const CameraView* camera = nullptr;  // World: its camera
    std::size_t index = 0;               // in the camera's items, the interface count or captions
    std::uint64_t hash = 0;
};

// What every part depends on: the stage, the scene, the cameras' views and clears, the pictures
// and what hides the rest.
std::uint64_t frameWideHash(const RenderList& list, const FrameInputs& inputs);
// The parts that are drawn (none under a cover that hides them), in drawing order; out is refilled.
void partsOfFrame(const RenderList& list, const FrameInputs& inputs, std::vector<PartOfFrame>& out);
// Every item of the list as drawn, the stage and the texts; a frame in which something is
// animated by time alone (an effect reading the clock, live particles) gets a new signature every
// frame. parts: storage for partsOfFrame.
std::uint64_t frameSignature(const RenderList& list, const FrameInputs& inputs, std::vector<PartOfFrame>& parts);

}  // namespace platform::gl
