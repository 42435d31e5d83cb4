// Closing the window after its first presented frame.
#include "support/harness/first_frame_window.h"

namespace harness {

void FirstFrameWindow::pollInput(platform::Engine& engine, platform::InputFrame& frame) {
    window_->pollInput(engine, frame);
    if (presented_) frame.closeRequested = true;
}

void FirstFrameWindow::present(platform::Engine& engine) {
    window_->present(engine);
    presented_ = true;
}

}  // namespace harness
