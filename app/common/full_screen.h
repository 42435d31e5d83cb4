// Stretching a sprite so that it fills the area an orthographic camera shows.
#pragma once

#include "platform/object.h"
#include "platform/render.h"

namespace app {

// A stateless utility: never instantiated.
class FullScreen {
public:
    FullScreen() = delete;

    // Resets theSprite's local scale to (1, 1, 1), then makes the sprite span 1/n of the visible
    // width (fitToScreenWidth n != 0) and 1/m of the visible height (fitToScreenHeight m != 0).
    // Either fit leaves the depth component of the scale at 0. theSprite must carry a sprite
    // renderer with a sprite; the camera's orthographic size is used whatever its projection.
    static void ResizeSpriteToScreen(platform::GameObject& theSprite, platform::Camera& theCamera, int fitToScreenWidth,
                                     int fitToScreenHeight);
};

}  // namespace app
