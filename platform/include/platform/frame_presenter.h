// What shows a finished frame: a window drawing its render list, captures of chosen frames, or
// nothing. It owns its target and takes the frame's list only when it shows the frame.
#pragma once

namespace platform {

struct AccessibleView;
struct RenderList;

// The finished frame, taken on demand: a window nobody can see takes no render list.
class FrameContent {
public:
    virtual ~FrameContent() = default;
    virtual int frame() const = 0;
    // The frame as a target of this size shows it; valid until the next call.
    virtual const RenderList& renderList(int targetWidth, int targetHeight) = 0;
    // The stage as screen readers are told it; valid until the next call.
    virtual const AccessibleView& accessibleView() = 0;
};

class FramePresenter {
public:
    virtual ~FramePresenter() = default;
    virtual void present(FrameContent& content) = 0;
};

}  // namespace platform
