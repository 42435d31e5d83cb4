// The engine's finished frame as a presenter takes it: the render list and the readers' view are
// filled only when asked for, into storage kept from frame to frame. The engine hands its
// presenter one; a loop of its own (the bench's) presents an engine's frames through another.
#pragma once

#include "platform/accessible_view.h"
#include "platform/frame_presenter.h"
#include "platform/render_list.h"

namespace platform {

class Engine;

class TakenFrame final : public FrameContent {
public:
    explicit TakenFrame(Engine& engine) : engine_(engine) {}
    int frame() const override;
    const RenderList& renderList(int targetWidth, int targetHeight) override;
    const AccessibleView& accessibleView() override;

private:
    Engine& engine_;
    RenderList list_;
    AccessibleView view_;
};

}  // namespace platform
