// The stage: the portrait rectangle of a window in which a scene plays, whatever the window's shape.
#pragma once

namespace platform {

struct Stage {
    int x = 0, y = 0;  // top-left corner in window pixels
    int width = 0, height = 0;
    bool contains(float px, float py) const {
        return px >= float(x) && py >= float(y) && px < float(x + width) && py < float(y + height);
    }
    bool fills(int windowWidth, int windowHeight) const { return width == windowWidth && height == windowHeight; }
};

// The scenes are phone screens held upright.
inline constexpr int kStageAspectWidth = 9, kStageAspectHeight = 16;

// The largest 9:16 rectangle centred in a window of this size; a window within a pixel of 9:16
// is filled whole.
Stage fitStage(int windowWidth, int windowHeight);

}  // namespace platform
