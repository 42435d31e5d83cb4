// Whether the window's back buffer still holds a frame once it is swapped, found in the window's
// first frames, which are drawn whole: before each of two swaps after the first a marker goes
// into the corner pixel (the frame's own colour there, one level off, so that nobody sees it),
// and before the next frames are drawn that pixel is read back. Drivers that keep the buffer (a
// copy to the screen) give the last marker, two buffers trading places the one before, anything
// else nothing known; only a known buffer lets a frame draw again just what changed.
#pragma once

#include <string>

namespace platform::sdl {

class BackBufferProbe {
public:
    struct Marker {
        unsigned char r = 0, g = 0, b = 0;
        bool operator==(const Marker&) const = default;
    };

    // What the back buffer holds when the next frame is drawn: the frame drawn that many frames
    // ago (as Renderer::targetKeeps takes it), 0 while unknown.
    int framesKept() const { return step_ == Step::Found ? kept_ : 0; }
    // Before a frame is drawn into the window's back buffer of this size; a new size (new buffers)
    // is found anew.
    void beforeDraw(int width, int height);
    // After the frame is drawn, before it is swapped.
    void beforeSwap();
    // Once, when the probe has found what the buffer keeps: one line saying so; empty otherwise.
    std::string takeFinding();

private:
    enum class Step { Unmarked, First, Second, Reading, Found };
    Step step_ = Step::Unmarked;
    int kept_ = 0;
    int width_ = 0, height_ = 0;
    Marker first_, second_;  // as the buffer holds them
    std::string finding_;
};

}  // namespace platform::sdl
