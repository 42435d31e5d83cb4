// Markers in the corner pixel of the window's first frames, and what is read back after a swap.
#include "sdl/back_buffer_probe.h"

#include <epoxy/gl.h>

namespace platform::sdl {

using Marker = BackBufferProbe::Marker;

namespace {

Marker cornerPixel() {
    unsigned char px[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return {px[0], px[1], px[2]};
}

void putMarker(const Marker& m) {
    glScissor(0, 0, 1, 1);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(float(m.r) / 255, float(m.g) / 255, float(m.b) / 255, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

Marker stepped(Marker m, int channel, int by) {
    unsigned char& c = channel == 0 ? m.r : m.g;
    int v = c + by;
    c = (v < 0 || v > 255) ? c - by : v;
    return m;
}

// The frame's own corner pixel one level off in one channel, so that nobody sees it; a buffer
// with fewer levels than that gets a whole channel instead, which shows for a frame. Returns
// the marker as the buffer holds it, never the same as `unlike` (the other frame's) unless
// even the whole channel is.
Marker putMarkerAt(int channel, const Marker* unlike) {
    const Marker drawn = cornerPixel();
    for (int by : {1, -1}) {
        Marker m = stepped(drawn, channel, by);
        if (unlike && m == *unlike) continue;
        putMarker(m);
        Marker held = cornerPixel();
        if (held != drawn && (!unlike || held != *unlike)) return held;
    }
    putMarker(channel == 0 ? Marker{255, 0, 255} : Marker{0, 255, 255});
    return cornerPixel();
}

}  // namespace

void BackBufferProbe::beforeDraw(int width, int height) {
    if (width != width_ || height != height_) {
        width_ = width, height_ = height;
        step_ = Step::Unmarked;
    }
    if (step_ != Step::Reading) return;
    const Marker found = cornerPixel();
    kept_ = first_ == second_ ? 0 : found == second_ ? 1 : found == first_ ? 2 : 0;
    step_ = Step::Found;
    finding_ = kept_ == 1 ? "drawing: the window keeps its back buffer across swaps: only what changed is drawn again"
               : kept_ == 2
                   ? "drawing: the window's two buffers trade places: what changed in two frames is drawn again"
                   : "drawing: the window's back buffer is not kept across swaps: every frame is drawn whole";
}

void BackBufferProbe::beforeSwap() {
    // The marker's one-pixel clear is a draw of its own to llvmpipe, compiled when first met:
    // not in the window's first frame, which is waited for.
    if (step_ == Step::Unmarked) {
        step_ = Step::First;
    } else if (step_ == Step::First) {
        first_ = putMarkerAt(0, nullptr);
        step_ = Step::Second;
    } else if (step_ == Step::Second) {
        second_ = putMarkerAt(1, &first_);
        step_ = Step::Reading;
    }
}

std::string BackBufferProbe::takeFinding() {
    std::string f;
    f.swap(finding_);
    return f;
}

}  // namespace platform::sdl
