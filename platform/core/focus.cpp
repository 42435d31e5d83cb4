// Moving the keyboard focus through the buttons a touch could press, in reading order.
#include "platform/focus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene.h"

namespace platform {

namespace {

// The point a touch on this button lands on, when such a touch would press it now.
std::optional<Vector2> pressPoint(const Scene& scene, const Button& b, int w, int h) {
    if (!b.isActiveAndEnabled() || !b.interactable) return std::nullopt;
    std::optional<Vector2> at = scene.screenPointOf(b.gameObject());
    if (!at || at->x < 0 || at->y < 0 || at->x >= float(w) || at->y >= float(h)) return std::nullopt;
    if (scene.buttonAt(at->x, at->y) != &b) return std::nullopt;
    return at;
}

// The focused button, if it is still one of the scene's: a pointer alone may have outlived it.
bool inScene(const Scene& scene, const Button* b) {
    if (!b) return false;
    const auto& all = scene.objects();
    return std::find(all.begin(), all.end(), &b->gameObject()) != all.end();
}

}  // namespace

void ButtonFocus::move(const Scene& scene, int w, int h, int step) {
    struct Stop {
        const Button* button;
        long row;
        float x;
    };
    std::vector<Stop> stops;
    for (GameObject* o : scene.objects()) {
        auto* b = o->getComponent<Button>();
        if (!b) continue;
        if (auto at = pressPoint(scene, *b, w, h)) stops.push_back({b, std::lround(at->y), at->x});
    }
    if (stops.empty()) {
        focused_ = nullptr;
        return;
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.row != b.row ? a.row < b.row : a.x < b.x; });
    auto it = std::find_if(stops.begin(), stops.end(), [&](const Stop& s) { return s.button == focused_; });
    long n = long(stops.size());
    long next = it == stops.end() ? (step > 0 ? 0 : n - 1) : ((it - stops.begin()) + step % n + n) % n;
    focused_ = stops[std::size_t(next)].button;
}

std::optional<Vector2> ButtonFocus::point(const Scene& scene, int w, int h) const {
    if (!inScene(scene, focused_)) return std::nullopt;
    return pressPoint(scene, *focused_, w, h);
}

std::optional<ScreenRect> ButtonFocus::ring(const Scene& scene, int w, int h) const {
    if (!point(scene, w, h)) return std::nullopt;
    const GameObject& o = focused_->gameObject();
    if (auto* rect = o.getComponent<UIRect>()) return rect->screenRect(w, h);
    auto c = scene.projectedCircle(o);
    if (!c) return std::nullopt;
    return ScreenRect{c->x - c->z, c->y - c->z, 2 * c->z, 2 * c->z};
}

}  // namespace platform
