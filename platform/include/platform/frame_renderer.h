// What draws a render list: the GPU's renderer, made from a window's context, or one that draws
// nothing and keeps what it was given. Named so because the scene's drawn components are
// Renderers already.
#pragma once

#include <vector>

#include "platform/render_list.h"

namespace platform {

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // Draws the list into a target of this size, the one the list was taken for: the stage
    // centred, a backdrop around it.
    virtual void drawFrame(const RenderList& list, int width, int height) = 0;
    // False when drawing the list now would give exactly the picture drawn last.
    virtual bool frameChanged(const RenderList& list, int width, int height) = 0;
    // The last frame drawn, opaque RGBA, top row first.
    virtual std::vector<unsigned char> pixels() const = 0;
};

}  // namespace platform
