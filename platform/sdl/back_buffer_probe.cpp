// Markers in the corner pixel of the window's first frames, and what is read back after a swap.
#include "sdl/back_buffer_probe.h"

#include <epoxy/gl.h>

namespace platform::sdl {

namespace {

struct Marker {
    unsigned char r, g, b;
};
// Whole channels: exact in a buffer of any depth.
constexpr Marker kFirst{255, 0, 255}, kSecond{0, 255, 255};

void putMarker(const Marker& m) {
    glScissor(0, 0, 1, 1);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(float(m.r) / 255, float(m.g) / 255, float(m.b) / 255, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

bool holds(const unsigned char* px, const Marker& m) { return px[0] == m.r && px[1] == m.g && px[2] == m.b; }

}  // namespace

void BackBufferProbe::beforeDraw(int width, int height) {
    if (width != width_ || height != height_) {
        width_ = width, height_ = height;
        step_ = Step::First;
    }
    if (step_ != Step::Reading) return;
    unsigned char px[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    kept_ = holds(px, kSecond) ? 1 : holds(px, kFirst) ? 2 : 0;
    step_ = Step::Found;
    finding_ = kept_ == 1 ? "drawing: the window keeps its back buffer across swaps: only what changed is drawn again"
               : kept_ == 2
                   ? "drawing: the window's two buffers trade places: what changed in two frames is drawn again"
                   : "drawing: the window's back buffer is not kept across swaps: every frame is drawn whole";
}

void BackBufferProbe::beforeSwap() {
    if (step_ == Step::First) {
        putMarker(kFirst);
        step_ = Step::Second;
    } else if (step_ == Step::Second) {
        putMarker(kSecond);
        step_ = Step::Reading;
    }
}

std::string BackBufferProbe::takeFinding() {
    std::string f;
    f.swap(finding_);
    return f;
}

}  // namespace platform::sdl
