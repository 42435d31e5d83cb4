// Turning raw pointer events into touches with phases, frame by frame.
#include "platform/input.h"

#include <algorithm>

namespace platform {

// Keeps the list of current touches and the keys pressed this frame. Each beginFrame() first
// retires touches that ended in the previous frame, then applies postponed ends, then the new
// events in order. A touch therefore shows its Began phase for one frame and its end in a later
// one, even when both arrive together.
Input::Input() {
    touches_.reserve(10);
    pendingEnds_.reserve(10);
    keys_.reserve(10);
    modifiedKeys_.reserve(10);
}

bool Input::getKeyDown(int key) const { return !blocked() && rawKeyDown(key); }

bool Input::rawKeyDown(int key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

bool Input::getKeyDownModified(int key) const {
    return !blocked() && std::find(modifiedKeys_.begin(), modifiedKeys_.end(), key) != modifiedKeys_.end();
}

void Input::beginFrame(const std::vector<PointerEvent>& events, const std::vector<int>& keysDown,
                       const std::vector<int>& modifiedKeysDown) {
    consumed_ = false;
    keys_ = keysDown;
    modifiedKeys_ = modifiedKeysDown;
    // Touches that ended last frame are gone; the rest hold still unless they move below.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // Must come before the postponed ends below, which it would otherwise overwrite.
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    // Ends that arrived in the same frame as their begin are delivered now.
    for (auto [id, phase] : pendingEnds_)
        for (Touch& t : touches_)
            if (t.fingerId == id) t.phase = phase;
    pendingEnds_.clear();

    // Skips ended touches, so a finger lifted and set down again within one frame starts a second
    // touch under the same id. It is called afresh for each event because push_back may move the
    // elements.
    auto find = [this](int id) -> Touch* {
        for (Touch& t : touches_)
            if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
        return nullptr;
    };
    for (const PointerEvent& e : events) {
        Touch* t = find(e.id);
        switch (e.kind) {
            case PointerEvent::Down:
                if (!t) touches_.push_back({e.id, e.position, TouchPhase::Began});
                break;
            case PointerEvent::Move:
                if (t) {
                    t->position = e.position;
                    // A new touch that moves at once stays Began but takes the latest position.
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                break;
            case PointerEvent::Up:
            case PointerEvent::Cancel: {
                if (!t) break;
                t->position = e.position;
                TouchPhase end = e.kind == PointerEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                if (t->phase == TouchPhase::Began) {
                    // Down and Up in one frame give Began now and Ended in the next.
                    pendingEnds_.emplace_back(e.id, end);
                } else {
                    t->phase = end;
                }
                break;
            }
        }
    }
}

}  // namespace platform
