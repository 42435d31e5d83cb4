// The game clock: frame time and elapsed time, both constant within a frame.
#pragma once

namespace platform {

class Time {
public:
    // Seconds since the previous frame.
    float deltaTime() const { return static_cast<float>(delta_); }
    // Seconds since the app started, as of the start of this frame (0 in the first frame).
    float time() const { return static_cast<float>(elapsed_); }
    double timeExact() const { return elapsed_; }
    // Number of the current frame, counted from 0.
    int frameCount() const { return frame_; }
    // Whether the clock has reached the moment `at`; the rounding of a sum of frame times must
    // not push a wait that ends exactly on a frame into the next one.
    bool reached(double at) const { return elapsed_ + 1e-9 >= at; }

    // Engine side: called once at the start of every frame.
    void advance(double delta) {
        if (frame_ >= 0) elapsed_ += delta;
        ++frame_;
        delta_ = delta;
    }
    // Engine side: for a fixed frame rate the elapsed time is frames / rate, free of drift.
    void setElapsed(double elapsed) { elapsed_ = elapsed; }

private:
    double delta_ = 0;
    double elapsed_ = 0;
    int frame_ = -1;
};

}  // namespace platform
