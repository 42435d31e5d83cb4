// The frame loop: input, start, update, routines, late update, effects, present.
#include "platform/engine.h"

#include <algorithm>
#include <random>

#include "house_ads.h"
#include "platform/java.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace platform {

struct Engine::Waiting {
    Routine routine;
    double resumeAt;
};

namespace {
std::uint64_t seedOf(const EngineOptions& o) {
    if (o.seeded) return o.seed;
    return (std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
}
std::optional<double> adReadyTime(const EngineOptions& o) {
    if (o.adNever) return std::nullopt;
    if (o.adReadyAt) return *o.adReadyAt;
    return o.settings.adLoadDelay;
}
}  // namespace

Engine::Engine(Backend& backend, std::unique_ptr<Preferences> prefs, EngineOptions options)
    : backend_(backend),
      options_(std::move(options)),
      prefs_(std::move(prefs)),
      events_([this] { return std::max(time_.frameCount(), 0); }, options_.echoEvents),
      log_(events_),
      app_(events_, [this](const std::string& url) { backend_.openURL(url); },
           [this](const std::string& text) {
               backend_.setClipboard(text);
               note_ = Note{Note::Copied, time_.timeExact(), {}};
           },
           options_.editor),
      random_(seedOf(options_)),
      assets_(options_.dataRoot),
      clock_(options_.today) {
    ads_ = std::make_unique<HouseAds>(events_, time_, adReadyTime(options_),
                                      [this](const std::string& url) { app_.openURL(url); },
                                      options_.settings.houseAdUrl);
    // Room for ten fingers and keys: a frame's input allocates nothing.
    inputFrame_.pointers.reserve(10);
    inputFrame_.keysDown.reserve(10);
    inputFrame_.modifiedKeysDown.reserve(10);
    pressed_.reserve(10);
    input_.setBlocker([this] { return adTakesInput_; });
    java::installLocale(options_.language);
}

Engine::~Engine() {
    // Routines refer to their components: end them before the scene goes.
    routines_.clear();
    scene_.reset();
}

Scene& Engine::loadScene(const std::string& path, const ComponentRegistry& registry) {
    focus_.clear();
    scene_ = Scene::load(*this, path, registry);
    return *scene_;
}

void Engine::setCardSaver(std::function<std::string()> save) {
    app_.setCardSaver([this, save = std::move(save)] {
        try {
            std::string file = save();
            note_ = Note{Note::Saved, time_.timeExact(), file};
            return file;
        } catch (const std::exception&) {
            note_ = Note{Note::NotSaved, time_.timeExact(), {}};
            throw;
        }
    });
}

void Engine::startRoutine(Routine routine) {
    double wait = routine.resume();
    if (wait >= 0) routines_.push_back(std::make_unique<Waiting>(Waiting{std::move(routine), time_.timeExact() + wait}));
}

void Engine::resumeRoutines() {
    double now = time_.timeExact();
    for (std::size_t i = 0; i < routines_.size();) {
        Waiting& w = *routines_[i];
        if (!time_.reached(w.resumeAt)) {
            ++i;
            continue;
        }
        double wait = w.routine.resume();
        if (wait < 0) {
            routines_.erase(routines_.begin() + long(i));
        } else {
            w.resumeAt = now + wait;
            ++i;
        }
    }
}

void Engine::keysAsTouches(InputFrame& frame) {
    const std::vector<int>& keys = frame.keysDown;
    auto down = [&](int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    int w = screenWidth(), h = screenHeight();
    // Under the ad the focus neither moves nor presses: the ad answers only its close button.
    bool focusable = scene_ && !ads_->modalShown();
    if (focusable && down(KeyCode::FocusNext)) focus_.move(*scene_, w, h, 1);
    if (focusable && down(KeyCode::FocusPrevious)) focus_.move(*scene_, w, h, -1);
    bool enter = down(KeyCode::Enter);
    bool space = scene_ && scene_->spaceIsTouch() && down(KeyCode::Space);
    if (!enter && !space) return;
    // The focused button, while a touch on it would still press it, gets that touch; otherwise
    // one touch at the stage's centre. Begun and ended: the next frame sees it end.
    std::optional<Vector2> at = focusable ? focus_.point(*scene_, w, h) : std::nullopt;
    int id = at ? kFocusTouchId : kKeyTouchId;
    Vector2 point = at.value_or(Vector2{float(w) / 2, float(h) / 2});
    frame.pointers.push_back({PointerEvent::Down, id, point});
    frame.pointers.push_back({PointerEvent::Up, id, point});
}

std::optional<ScreenRect> Engine::focusRing() const {
    if (!scene_ || ads_->modalShown()) return std::nullopt;
    return focus_.ring(*scene_, screenWidth(), screenHeight());
}

void Engine::dispatchInput(InputFrame& frame) {
    // From window pixels to the stage's: a touch that begins beside the stage does nothing.
    Stage s = stage();
    std::erase_if(frame.pointers, [&](const PointerEvent& e) {
        return e.kind == PointerEvent::Down && !s.contains(e.position.x, e.position.y);
    });
    for (PointerEvent& e : frame.pointers) e.position = {e.position.x - float(s.x), e.position.y - float(s.y)};
    keysAsTouches(frame);
    // The desktop's quit is the screen's Back key, and no ad stands in its way: the ad closes and
    // the screen gets the frame's input.
    if (std::erase(frame.modifiedKeysDown, KeyCode::Q) > 0) {
        ads_->handleBack();
        frame.keysDown.push_back(KeyCode::Escape);
    }
    // The ad shown during the previous frame takes this frame's input; one that appears during
    // this frame takes it from the next frame on.
    adTakesInput_ = ads_->modalShown();
    input_.beginFrame(frame.pointers, frame.keysDown, frame.modifiedKeysDown);
    int w = s.width, h = s.height;
    if (adTakesInput_) {
        // The ad covers the screen: its close button and the Back key are all that answer.
        for (const Touch& t : input_.rawTouches())
            if (t.phase == TouchPhase::Began && t.fingerId != kKeyTouchId) ads_->handleTap(t.position.x, t.position.y, w, h);
        if (input_.rawKeyDown(KeyCode::Escape)) ads_->handleBack();
        input_.consumeFrame();
        pressed_.clear();
        return;
    }
    if (!scene_) return;
    for (const Touch& t : input_.rawTouches()) {
        if (t.fingerId == kKeyTouchId) continue;
        auto it = std::find_if(pressed_.begin(), pressed_.end(), [&](auto& p) { return p.first == t.fingerId; });
        if (t.phase == TouchPhase::Began) {
            Button* b = scene_->buttonAt(t.position.x, t.position.y);
            if (it != pressed_.end()) pressed_.erase(it);
            if (b) pressed_.push_back({t.fingerId, b});
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            if (it == pressed_.end()) continue;
            const void* pressed = it->second;
            pressed_.erase(it);
            Button* b = t.phase == TouchPhase::Ended ? scene_->buttonAt(t.position.x, t.position.y) : nullptr;
            if (b && b == pressed && b->onClick) {
                events_.record("button.click", b->gameObject().name());
                b->onClick();
            }
        }
    }
}

void Engine::step() {
    update();
    if (!app_.killed()) present();
}

void Engine::update() {
    double fps = options_.fixedFps > 0 ? options_.fixedFps : 60;
    time_.advance(1.0 / fps);
    time_.setElapsed(time_.frameCount() / fps);

    InputFrame& frame = inputFrame_;
    frame.pointers.clear();
    frame.keysDown.clear();
    frame.modifiedKeysDown.clear();
    frame.closeRequested = false;
    backend_.pollInput(*this, frame);
    closeRequested_ = closeRequested_ || frame.closeRequested;
    dispatchInput(frame);

    if (scene_) {
        // Snapshot: a component that activates another object must not change this frame's list.
        std::vector<Component*>& all = frameComponents_;
        all.clear();
        for (GameObject* o : scene_->objects())
            for (auto& c : o->components()) all.push_back(c.get());
        for (Component* c : all) {
            if (c->live_ && !c->started_ && c->isActiveAndEnabled()) {
                c->started_ = true;
                c->start();
                if (app_.killed()) return;
            }
        }
        for (Component* c : all) {
            if (c->started_ && c->isActiveAndEnabled()) c->update();
            if (app_.killed()) return;
        }
        resumeRoutines();
        for (Component* c : all)
            if (c->started_ && c->isActiveAndEnabled()) c->lateUpdate();
    }
    ads_->tick();
    for (auto& hook : afterFrame_) hook(*this);
}

}  // namespace platform
