// Headless frames: scripted touches and keys in, optional captures out.
#include "platform/headless.h"

#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/scene.h"
#include "platform/stage.h"
#include "platform/time.h"

namespace platform {

// Replays a script of touches and keys against the engine's frame count. pollInput() emits the
// events whose frame is the current one, and present() hands the captures due on that frame to the
// callback. A tap goes down in one poll and up in the next, by way of tapEnds_. Down, Move and Up
// share held_, a stack on which the last finger down is the one that moves and lifts first.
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

// Worked out when the event fires, so a moving object is touched where it is now. An explicit
// point wins over a name.
Vector2 HeadlessBackend::pointOf(Engine& engine, const ScriptEvent& e) const {
    if (e.point) return *e.point;
    if (!e.target.empty() && engine.scene())
        if (GameObject* o = engine.scene()->find(e.target))
            if (auto p = engine.scene()->screenPointOf(*o)) {
                // The scene's pixels are the stage's; the script's, like a pointer's, the window's.
                Stage s = engine.stage();
                // With the stage 100 pixels from the window's left edge, a scene x of 50 becomes
                // 150.
                return {p->x + float(s.x), p->y + float(s.y)};
            }
    if (!e.target.empty()) return {-1, -1};  // an object that shows nowhere is touched nowhere
    return {width_ / 2.0f, height_ / 2.0f};
}

void HeadlessBackend::pollInput(Engine& engine, InputFrame& frame) {
    int now = engine.time().frameCount();
    // Last poll's taps lift before this frame's events. The list is emptied before new taps join
    // it, so a tap on frame 10 lifts on frame 11, at the point where it went down.
    for (auto& [id, at] : tapEnds_) frame.pointers.push_back({PointerEvent::Up, id, at});
    tapEnds_.clear();
    for (const ScriptEvent& e : script_) {
        if (e.frame != now) continue;
        switch (e.kind) {
            case ScriptEvent::Tap: {
                Vector2 p = pointOf(engine, e);
                int id = nextFinger_++;
                frame.pointers.push_back({PointerEvent::Down, id, p});
                tapEnds_.emplace_back(id, p);
                break;
            }
            case ScriptEvent::Down: {
                Vector2 p = pointOf(engine, e);
                int id = nextFinger_++;
                held_.emplace_back(id, p);
                frame.pointers.push_back({PointerEvent::Down, id, p});
                break;
            }
            case ScriptEvent::Move:
                // With no finger down, a move is dropped, and so is an up below.
                if (!held_.empty()) {
                    held_.back().second = pointOf(engine, e);
                    frame.pointers.push_back({PointerEvent::Move, held_.back().first, held_.back().second});
                }
                break;
            case ScriptEvent::Up:
                if (!held_.empty()) {
                    auto [id, p] = held_.back();
                    held_.pop_back();
                    // An up that names no place lifts where the finger last was.
                    if (e.point || !e.target.empty()) p = pointOf(engine, e);
                    frame.pointers.push_back({PointerEvent::Up, id, p});
                }
                break;
            case ScriptEvent::Key:
                (e.modified ? frame.modifiedKeysDown : frame.keysDown).push_back(e.key);
                break;
        }
    }
}

void HeadlessBackend::present(Engine& engine) {
    // Several captures may be due on the same frame; each is handed over in turn.
    auto range = captures_.equal_range(engine.time().frameCount());
    for (auto it = range.first; it != range.second; ++it)
        if (capture_) capture_(engine, it->second);
}

}  // namespace platform
