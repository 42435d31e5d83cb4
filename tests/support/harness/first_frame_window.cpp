// Closing the window after its first presented frame.
#include "support/harness/first_frame_window.h"

namespace harness {

void FirstFrameWindow::pollInput(const platform::InputMoment& moment, platform::InputFrame& frame) {
    window_->pollInput(moment, frame);
    if (presented_) frame.closeRequested = true;
}

void FirstFrameWindow::present(platform::FrameContent& content) {
    window_->present(content);
    presented_ = true;
}

}  // namespace harness
