// Filling the frame's list and view from the engine on demand.
#include "platform/taken_frame.h"

#include "platform/engine.h"
#include "platform/render_extract.h"
#include "platform/time.h"

namespace platform {

int TakenFrame::frame() const { return engine_.time().frameCount(); }

const RenderList& TakenFrame::renderList(int targetWidth, int targetHeight) {
    extractRenderList(engine_, targetWidth, targetHeight, list_);
    return list_;
}

const AccessibleView& TakenFrame::accessibleView() {
    describeStage(engine_, view_);
    return view_;
}

}  // namespace platform
