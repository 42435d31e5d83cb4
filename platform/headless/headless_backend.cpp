// Headless frames: scripted touches and keys in, optional captures out.
#include "platform/headless.h"

#include "platform/errors.h"
#include "platform/scene.h"
#include "platform/stage.h"

namespace platform {

// Replays scripted events as pointer and key input, one poll per frame, and on presenting passes
// the render list to a capture callback for the frames listed. State carries over between polls:
// held_ works as a stack of fingers that are down, and tapEnds_ keeps the taps still to be lifted.
// checkTargets is the step that reports a name the scene lacks, as polling does not.
HeadlessBackend::HeadlessBackend(int width, int height, std::vector<ScriptEvent> script)
    : width_(width), height_(height), script_(std::move(script)) {
    // No more fingers can be down at once than the script puts down: no frame grows these.
    held_.reserve(script_.size());
    tapEnds_.reserve(script_.size());
}

void HeadlessBackend::checkTargets(const Scene& scene) const {
    for (auto& e : script_)
        if (!e.target.empty() && !scene.find(e.target))
            throw LoadError("input script: '" + e.text + "': the scene has no object named '" + e.target + "'");
}

// An explicit point wins, then a named object; an event with neither lands mid-window, so 1080 by
// 1920 gives (540, 960).
Vector2 HeadlessBackend::pointOf(const InputMoment& moment, const ScriptEvent& e) const {
    if (e.point) return *e.point;
    if (!e.target.empty() && moment.scene)
        if (GameObject* o = moment.scene->find(e.target))
            if (auto p = moment.scene->screenPointOf(*o)) {
                // The scene's pixels are the stage's; the script's, like a pointer's, the window's.
                return {p->x + float(moment.stage.x), p->y + float(moment.stage.y)};
            }
    if (!e.target.empty()) return {-1, -1};  // an object that shows nowhere is touched nowhere
    return {width_ / 2.0f, height_ / 2.0f};
}

void HeadlessBackend::pollInput(const InputMoment& moment, InputFrame& frame) {
    int now = moment.frame;
    // A tap pressed at frame 10 is lifted by the next poll, at the point where it went down even
    // if its object has moved. The list is emptied before the loop because the loop refills it for
    // the following poll.
    for (auto& [id, at] : tapEnds_) frame.pointers.push_back({PointerEvent::Up, id, at});
    tapEnds_.clear();
    for (const ScriptEvent& e : script_) {
        // Matching is by equality, so the script need not be sorted, but events of a frame that is
        // not polled are lost.
        if (e.frame != now) continue;
        switch (e.kind) {
            case ScriptEvent::Tap: {
                Vector2 p = pointOf(moment, e);
                int id = nextFinger_++;
                frame.pointers.push_back({PointerEvent::Down, id, p});
                tapEnds_.emplace_back(id, p);
                break;
            }
            case ScriptEvent::Down: {
                Vector2 p = pointOf(moment, e);
                int id = nextFinger_++;
                held_.emplace_back(id, p);
                frame.pointers.push_back({PointerEvent::Down, id, p});
                break;
            }
            case ScriptEvent::Move:
                // Move and Up act on the finger put down last and do nothing when none is held.
                // Taps are not in held_, so they are unaffected.
                if (!held_.empty()) {
                    held_.back().second = pointOf(moment, e);
                    frame.pointers.push_back({PointerEvent::Move, held_.back().first, held_.back().second});
                }
                break;
            case ScriptEvent::Up:
                if (!held_.empty()) {
                    auto [id, p] = held_.back();
                    held_.pop_back();
                    // Without this test an Up that names no place would jump to the window's
                    // centre instead of lifting where the finger was.
                    if (e.point || !e.target.empty()) p = pointOf(moment, e);
                    frame.pointers.push_back({PointerEvent::Up, id, p});
                }
                break;
            case ScriptEvent::Key:
                (e.modified ? frame.modifiedKeysDown : frame.keysDown).push_back(e.key);
                break;
        }
    }
}

void HeadlessBackend::present(FrameContent& content) {
    // One frame may have several captures, each with its own entry.
    auto range = captures_.equal_range(content.frame());
    for (auto it = range.first; it != range.second; ++it)
        if (capture_) capture_(content.renderList(width_, height_), it->second);
}

}  // namespace platform
