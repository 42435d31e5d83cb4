// Fitting the portrait stage into a window of any shape.
#include "platform/stage.h"

#include <algorithm>
#include <cmath>

namespace platform {

Stage fitStage(int windowWidth, int windowHeight) {
    int w = std::max(windowWidth, 1), h = std::max(windowHeight, 1);
    int width = int(std::lround(double(h) * kStageAspectWidth / kStageAspectHeight));
    int height = h;
    if (width > w) {
        width = w;
        height = std::min(h, int(std::lround(double(w) * kStageAspectHeight / kStageAspectWidth)));
    }
    // Rounding must not leave a one-pixel bar beside a window that is 9:16 already.
    if (w - width <= 1) width = w;
    if (h - height <= 1) height = h;
    return {(w - width) / 2, (h - height) / 2, width, height};
}

}  // namespace platform
