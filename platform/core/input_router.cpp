// A frame's input on its way to the ad, the screen's touch handling and the scene's buttons.
#include "input_router.h"

#include <algorithm>

#include "platform/ads.h"
#include "platform/events.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/window_source.h"

namespace platform {

InputRouter::InputRouter(Input& input, Ads& ads, EventLog& events) : input_(input), ads_(ads), events_(events) {
    // Room for ten fingers: a frame's input allocates nothing.
    pressed_.reserve(10);
}

void InputRouter::keysAsTouches(InputFrame& frame, Scene* scene, const Stage& stage) {
    const std::vector<int>& keys = frame.keysDown;
    auto down = [&](int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    int w = stage.width, h = stage.height;
    // Under the ad the focus neither moves nor presses: the ad answers only its close button.
    bool focusable = scene && !ads_.modalShown();
    if (focusable && down(key_code::FocusNext)) focus_.move(*scene, w, h, 1);
    if (focusable && down(key_code::FocusPrevious)) focus_.move(*scene, w, h, -1);
    bool enter = down(key_code::Enter);
    bool space = scene && scene->spaceIsTouch() && down(key_code::Space);
    if (!enter && !space) return;
    // The focused button, while a touch on it would still press it, gets that touch; otherwise
    // one touch at the stage's centre. Begun and ended: the next frame sees it end.
    std::optional<Vector2> at = focusable ? focus_.point(*scene, w, h) : std::nullopt;
    int id = at ? kFocusTouchId : kKeyTouchId;
    Vector2 point = at.value_or(Vector2{float(w) / 2, float(h) / 2});
    frame.pointers.push_back({PointerEvent::Down, id, point});
    frame.pointers.push_back({PointerEvent::Up, id, point});
}

std::optional<ScreenRect> InputRouter::focusRing(const Scene* scene, const Stage& stage) const {
    if (!scene || ads_.modalShown()) return std::nullopt;
    return focus_.ring(*scene, stage.width, stage.height);
}

const GameObject* InputRouter::focusedObject(const Scene* scene, const Stage& stage) const {
    if (!scene || ads_.modalShown()) return nullptr;
    return focus_.focusedObject(*scene, stage.width, stage.height);
}

void InputRouter::route(InputFrame& frame, Scene* scene, const Stage& s) {
    // From window pixels to the stage's: a touch that begins beside the stage does nothing.
    std::erase_if(frame.pointers, [&](const PointerEvent& e) {
        return e.kind == PointerEvent::Down && !s.contains(e.position.x, e.position.y);
    });
    for (PointerEvent& e : frame.pointers) e.position = {e.position.x - float(s.x), e.position.y - float(s.y)};
    keysAsTouches(frame, scene, s);
    // The desktop's quit is the screen's Back key, and no ad stands in its way: the ad closes and
    // the screen gets the frame's input.
    if (std::erase(frame.modifiedKeysDown, key_code::Q) > 0) {
        ads_.handleBack();
        frame.keysDown.push_back(key_code::Escape);
    }
    // The ad shown during the previous frame takes this frame's input; one that appears during
    // this frame takes it from the next frame on.
    adTakesInput_ = ads_.modalShown();
    input_.beginFrame(frame.pointers, frame.keysDown, frame.modifiedKeysDown);
    if (adTakesInput_) {
        // The ad covers the screen: its close button and the Back key are all that answer.
        for (const Touch& t : input_.rawTouches())
            if (t.phase == TouchPhase::Began && t.fingerId != kKeyTouchId)
                ads_.handleTap(t.position.x, t.position.y, s.width, s.height);
        if (input_.rawKeyDown(key_code::Escape)) ads_.handleBack();
        for (int key : {key_code::FocusNext, key_code::FocusPrevious, key_code::Enter, key_code::Space})
            if (input_.rawKeyDown(key)) ads_.handleKey(key);
        input_.consumeFrame();
        pressed_.clear();
        return;
    }
    if (scene) clickButtons(*scene);
}

void InputRouter::clickButtons(Scene& scene) {
    for (const Touch& t : input_.rawTouches()) {
        // A key that stands for a touch reaches the screen's own touch handling only.
        if (t.fingerId == kKeyTouchId) continue;
        auto it = std::find_if(pressed_.begin(), pressed_.end(), [&](auto& p) { return p.first == t.fingerId; });
        if (t.phase == TouchPhase::Began) {
            Button* b = scene.buttonAt(t.position.x, t.position.y);
            if (it != pressed_.end()) pressed_.erase(it);
            if (b) pressed_.emplace_back(t.fingerId, b);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            if (it == pressed_.end()) continue;
            const void* pressed = it->second;
            pressed_.erase(it);
            Button* b = t.phase == TouchPhase::Ended ? scene.buttonAt(t.position.x, t.position.y) : nullptr;
            if (b && b == pressed && b->onClick) {
                events_.record("button.click", b->gameObject().name());
                b->onClick();
            }
        }
    }
}

}  // namespace platform
