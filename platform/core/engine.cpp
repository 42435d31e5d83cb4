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
           [this](const std::string& text) { backend_.setClipboard(text); }, options_.editor),
      random_(seedOf(options_)),
      assets_(options_.dataRoot),
      clock_(options_.today) {
    ads_ = std::make_unique<HouseAds>(events_, time_, adReadyTime(options_));
    // Room for ten fingers and keys: a frame's input allocates nothing.
    inputFrame_.pointers.reserve(10);
    inputFrame_.keysDown.reserve(10);
    inputFrame_.modifiedKeysDown.reserve(10);
    pressed_.reserve(10);
    input_.setBlocker([this] { return ads_->modalShown(); });
    java::installLocale(options_.language);
}

Engine::~Engine() {
    // Routines refer to their components: end them before the scene goes.
    routines_.clear();
    scene_.reset();
}

Scene& Engine::loadScene(const std::string& path, const ComponentRegistry& registry) {
    scene_ = Scene::load(*this, path, registry);
    return *scene_;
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

void Engine::dispatchInput(const InputFrame& frame) {
    input_.beginFrame(frame.pointers, frame.keysDown, frame.modifiedKeysDown);
    int w = screenWidth(), h = screenHeight();
    if (ads_->modalShown()) {
        // The ad covers the screen: its close button and the Back key are all that answer.
        for (const Touch& t : input_.rawTouches())
            if (t.phase == TouchPhase::Began) ads_->handleTap(t.position.x, t.position.y, w, h);
        if (input_.rawKeyDown(KeyCode::Escape)) ads_->handleBack();
        input_.consumeFrame();
        pressed_.clear();
        return;
    }
    if (!scene_) return;
    for (const Touch& t : input_.rawTouches()) {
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
    double fps = options_.fixedFps;
    time_.advance(fps > 0 ? 1.0 / fps : backend_.nextFrameDelta());
    if (fps > 0) time_.setElapsed(time_.frameCount() / fps);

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
    backend_.present(*this);
}

}  // namespace platform
