// Moving the keyboard focus through the buttons a touch could press, in reading order.
#include "platform/focus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render.h"
#include "platform/scene.h"

namespace platform {

namespace {

// The rectangle of the button's interface element, or the square around its world object's
// projection.
std::optional<ScreenRect> rectOf(const Scene& scene, const GameObject& o, int w, int h) {
    if (auto* rect = o.getComponent<UIRect>()) return rect->screenRect(w, h);
    auto c = scene.projectedCircle(o);
    if (!c) return std::nullopt;
    return ScreenRect{c->x - c->z, c->y - c->z, 2 * c->z, 2 * c->z};
}

// The focused object's button, if the object is still one of the scene's: the pointer alone may
// have outlived it, so it is only compared until then.
const Button* buttonIn(const Scene& scene, const GameObject* o) {
    const auto& all = scene.objects();
    if (!o || std::find(all.begin(), all.end(), o) == all.end()) return nullptr;
    return o->getComponent<Button>();
}

// A button is seen through its picture or its mesh; one drawn fully transparent is not there.
bool buttonShows(const GameObject& o) {
    if (auto* image = o.getComponent<UIImage>(); image && image->enabled()) return image->color.a >= kFaintestSeen;
    if (o.getComponent<UIRect>()) return true;
    auto* renderer = o.getComponent<Renderer>();
    return renderer && renderer->enabled() && (!renderer->material || renderer->material->color.a >= kFaintestSeen);
}

}  // namespace

// The button's rectangle, when it shows and lies wholly on the stage, a touch at its centre would
// press the button now and the press would be answered. One grown past the stage (a world object
// filling the screen) has no place for a ring and takes no focus; one not yet faded in is not
// focused either, though a touch would find it.
std::optional<ScreenRect> pressableRect(const Scene& scene, const Button& b, int w, int h) {
    if (!b.isActiveAndEnabled() || !b.interactable || !b.answersNow() || !buttonShows(b.gameObject()))
        return std::nullopt;
    std::optional<ScreenRect> r = rectOf(scene, b.gameObject(), w, h);
    if (!r || r->x < -1 || r->y < -1 || r->x + r->w > float(w) + 1 || r->y + r->h > float(h) + 1) return std::nullopt;
    if (scene.buttonAt(r->centerX(), r->centerY()) != &b) return std::nullopt;
    return r;
}

void ButtonFocus::move(const Scene& scene, int w, int h, int step) {
    struct Stop {
        const GameObject* object;
        long row;
        float x;
    };
    std::vector<Stop> stops;
    for (GameObject* o : scene.objects()) {
        auto* b = o->getComponent<Button>();
        if (!b) continue;
        if (auto r = pressableRect(scene, *b, w, h)) stops.push_back({o, std::lround(r->centerY()), r->centerX()});
    }
    if (stops.empty()) {
        focused_ = nullptr;
        return;
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.row != b.row ? a.row < b.row : a.x < b.x; });
    auto it = std::find_if(stops.begin(), stops.end(), [&](const Stop& s) { return s.object == focused_; });
    long n = long(stops.size());
    long next = it == stops.end() ? (step > 0 ? 0 : n - 1) : ((it - stops.begin()) + step % n + n) % n;
    focused_ = stops[std::size_t(next)].object;
}

std::optional<Vector2> ButtonFocus::point(const Scene& scene, int w, int h) const {
    auto r = ring(scene, w, h);
    if (!r) return std::nullopt;
    return Vector2{r->centerX(), r->centerY()};
}

const GameObject* ButtonFocus::focusedObject(const Scene& scene, int w, int h) const {
    return ring(scene, w, h) ? focused_ : nullptr;
}

std::optional<ScreenRect> ButtonFocus::ring(const Scene& scene, int w, int h) const {
    const Button* b = buttonIn(scene, focused_);
    if (!b) return std::nullopt;
    return pressableRect(scene, *b, w, h);
}

}  // namespace platform
