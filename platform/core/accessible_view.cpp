// The stage as a screen reader is offered it: shown texts, pressable buttons and dialogs.
#include "platform/accessible_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/focus.h"
#include "platform/scene.h"
#include "platform/stage.h"

namespace platform {

namespace {

bool onStage(const ScreenRect& r, int w, int h) {
    return r.w > 0 && r.h > 0 && r.x < float(w) && r.y < float(h) && r.x + r.w > 0 && r.y + r.h > 0;
}

// The text a reader is given for the object: its own enabled text, when any of it can be seen.
const UIText* shownText(const GameObject& o) {
    auto* text = o.getComponent<UIText>();
    if (!text || !text->enabled() || text->text.empty() || text->color.a < kFaintestSeen) return nullptr;
    return text;
}

// The nearest dialog that holds the object (itself excluded), while it shows.
const GameObject* dialogOf(const GameObject& o) {
    for (GameObject* p = o.parent(); p; p = p->parent())
        if (auto* d = p->getComponent<Dialog>(); d && d->enabled()) return p;
    return nullptr;
}

struct Found {
    AccessibleElement element;
    const void* holder;  // the key of the dialog holding it, or null
};

// While the ad covers the screen, the scene's buttons cannot be pressed.
std::optional<AccessibleElement> describeObject(const Scene& scene, const GameObject& o, int w, int h, bool covered) {
    if (!o.activeInHierarchy()) return std::nullopt;
    auto* rect = o.getComponent<UIRect>();
    if (auto* b = o.getComponent<Button>()) {
        if (covered) return std::nullopt;
        std::optional<ScreenRect> r = pressableRect(scene, *b, w, h);
        if (!r) return std::nullopt;
        const UIText* text = shownText(o);
        std::string name = text ? text->text : b->accessibleName;
        return AccessibleElement{AccessibleElement::Role::Button, &o, std::move(name), *r};
    }
    if (!rect) return std::nullopt;
    ScreenRect r = rect->screenRect(w, h);
    if (!onStage(r, w, h)) return std::nullopt;
    if (auto* d = o.getComponent<Dialog>(); d && d->enabled())
        return AccessibleElement{AccessibleElement::Role::Dialog, &o, {}, r};
    if (const UIText* text = shownText(o)) return AccessibleElement{AccessibleElement::Role::Label, &o, text->text, r};
    return std::nullopt;
}

void addScene(Engine& engine, const Scene& scene, std::vector<Found>& found) {
    Stage stage = engine.stage();
    const GameObject* focused = engine.focusedButton();
    bool adShown = engine.ads().modalShown();
    for (const GameObject* o : scene.objects()) {
        std::optional<AccessibleElement> e = describeObject(scene, *o, stage.width, stage.height, adShown);
        if (!e) continue;
        e->focused = o == focused;
        found.push_back({std::move(*e), dialogOf(*o)});
    }
}

// Top to bottom by the rows the centres fall in, then across in the language's direction.
void sortInReadingOrder(std::vector<Found>& found, bool rightToLeft) {
    std::stable_sort(found.begin(), found.end(), [rightToLeft](const Found& a, const Found& b) {
        long rowA = std::lround(a.element.rect.centerY()), rowB = std::lround(b.element.rect.centerY());
        if (rowA != rowB) return rowA < rowB;
        float xA = a.element.rect.centerX(), xB = b.element.rect.centerX();
        return rightToLeft ? xA > xB : xA < xB;
    });
}

// Each element after its dialog's place, holders first: parents are indices into the list.
void appendHeldBy(const void* holder, int holderIndex, const std::vector<Found>& found,
                  std::vector<AccessibleElement>& out) {
    for (const Found& f : found) {
        if (f.holder != holder) continue;
        out.push_back(f.element);
        out.back().parent = holderIndex;
        if (f.element.role == AccessibleElement::Role::Dialog)
            appendHeldBy(f.element.key, int(out.size() - 1), found, out);
    }
}

// What the overlays offer; whether one of them covers the scene.
bool addOverlays(Engine& engine, std::vector<Found>& found) {
    bool covers = false;
    OverlayAccess access;
    for (const Engine::AccessibleOverlay& overlay : engine.accessibleOverlays()) {
        access.elements.clear();
        access.covers = false;
        overlay(engine, access);
        covers = covers || access.covers;
        for (const AccessibleElement& e : access.elements) {
            const void* holder = e.parent >= 0 && std::size_t(e.parent) < access.elements.size()
                                     ? access.elements[std::size_t(e.parent)].key
                                     : nullptr;
            found.push_back({e, holder});
        }
    }
    return covers;
}

// The texts the scene marks as announced, in their order, once all of them show.
std::optional<std::string> announcement(const Scene& scene, const std::vector<AccessibleElement>& shown) {
    std::vector<std::pair<int, const GameObject*>> marked;
    for (const GameObject* o : scene.objects())
        if (auto* text = o->getComponent<UIText>(); text && text->announce > 0) marked.emplace_back(text->announce, o);
    if (marked.empty()) return std::nullopt;
    std::stable_sort(marked.begin(), marked.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::string told;
    for (auto& [order, o] : marked) {
        auto it = std::find_if(shown.begin(), shown.end(), [o = o](const AccessibleElement& e) {
            return e.key == o && e.role == AccessibleElement::Role::Label;
        });
        if (it == shown.end()) return std::nullopt;
        told += (told.empty() ? "" : "\n") + it->name;
    }
    return told;
}

}  // namespace

bool rightToLeftLanguage(const std::string& code) {
    std::string language = code.substr(0, code.find_first_of("_-."));
    static const char* const kRightToLeft[] = {"ar", "arc", "ckb", "dv", "fa", "he", "iw",
                                               "ks", "ps",  "sd",  "ug", "ur", "yi"};
    return std::any_of(std::begin(kRightToLeft), std::end(kRightToLeft),
                       [&](const char* rtl) { return language == rtl; });
}

void describeStage(Engine& engine, AccessibleView& view) {
    view.elements.clear();
    view.announcement.reset();
    view.language = engine.options().language;
    view.rightToLeft = rightToLeftLanguage(view.language);
    const Scene* scene = engine.scene();
    view.scene = scene;
    if (!scene) return;
    std::vector<Found> found;
    // An overlay that covers the scene leaves nothing of it to read.
    if (!addOverlays(engine, found)) addScene(engine, *scene, found);
    // A dialog whose holder is not shown is left out with all it holds.
    sortInReadingOrder(found, view.rightToLeft);
    appendHeldBy(nullptr, -1, found, view.elements);
    // A dialog is named by the first text it holds, unless its overlay named it.
    for (std::size_t i = 0; i < view.elements.size(); ++i) {
        AccessibleElement& d = view.elements[i];
        if (d.role != AccessibleElement::Role::Dialog || !d.name.empty()) continue;
        for (std::size_t j = i + 1; j < view.elements.size(); ++j)
            if (view.elements[j].parent == int(i) && view.elements[j].role == AccessibleElement::Role::Label) {
                d.name = view.elements[j].name;
                break;
            }
    }
    view.announcement = announcement(*scene, view.elements);
}

}  // namespace platform
