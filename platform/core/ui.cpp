// Laying out interface rectangles on the real screen.
#include "platform/ui.h"

#include <algorithm>

namespace platform {

// Places a rectangle inside its nearest ancestor that has a UIRect, laid out first by recursion,
// or inside the whole screen.
float UIRect::scaleFactor(int screenW, int screenH) {
    return std::min(screenW / kReferenceWidth, screenH / kReferenceHeight);
}

ScreenRect UIRect::screenRect(int screenW, int screenH) const {
    ScreenRect parent{0, 0, float(screenW), float(screenH)};
    for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
        if (auto* r = p->getComponent<UIRect>()) {
            parent = r->screenRect(screenW, screenH);
            break;
        }
    }
    if (fill) return parent;
    float s = scaleFactor(screenW, screenH);
    float cx = parent.x + anchor.x * parent.w + offset.x * s;
    float cy = parent.y + anchor.y * parent.h + offset.y * s;
    // cx and cy are the centre: parent.w 1000, anchor 0.5, offset 10, size 100 and s 2 give cx
    // 520, x 420, width 200.
    return {cx - size.x * s / 2, cy - size.y * s / 2, size.x * s, size.y * s};
}

}  // namespace platform
