// The frame loop: input, start, update, routines, late update, effects, present.
#include "platform/engine.h"

#include <algorithm>
#include <random>
#include <vector>

#include "house_ads.h"
#include "input_router.h"
#include "platform/accessible_view.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/data_folder.h"
#include "platform/events.h"
#include "platform/input.h"
#include "platform/java.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/render_extract.h"
#include "platform/render_list.h"
#include "platform/routine_scheduler.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "platform/taken_frame.h"
#include "platform/time.h"

namespace platform {

namespace {
// Without a fixed seed two draws from the random device are joined: the first fills the upper 32
// bits, the second the lower 32.
std::uint64_t seedOf(const EngineOptions& o) {
    if (o.seeded) return o.seed;
    return (std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
}
// Order matters: adNever wins over adReadyAt, which wins over the settings' delay. An empty result
// reaches HouseAds as readyAt, and no ad then counts as loaded.
std::optional<double> adReadyTime(const EngineOptions& o) {
    if (o.adNever) return std::nullopt;
    if (o.adReadyAt) return *o.adReadyAt;
    return o.settings.adLoadDelay;
}

}  // namespace

// The engine's services, in the order they need each other.
struct Engine::Parts {
    Parts(Engine& engine, Host host, std::unique_ptr<Preferences> store, const EngineOptions& o)
        : prefs(std::move(store)),
          events([this] { return std::max(time.frameCount(), 0); }, o.echoEvents),
          log(events),
          app(
              events, [&urls = host.urls](const std::string& url) { urls.openURL(url); },
              [&clipboard = host.clipboard](const std::string& text) { clipboard.setClipboard(text); }, o.editor),
          random(seedOf(o)),
          data(o.dataRoot),
          assets(data),
          clock(o.today),
          ads(
              events, time, adReadyTime(o), [this](const std::string& url) { app.openURL(url); },
              o.settings.houseAdUrl),
          screen(host.window),
          routines(time),
          router(input, ads, events),
          taken(engine),
          services{time,   input, *prefs, app,        random, ads,        events,   log,
                   assets, data,  clock,  o.settings, screen, host.sound, routines, o.reduceMotion} {
        // Room for ten fingers and keys: a frame's input allocates nothing.
        inputFrame.pointers.reserve(10);
        inputFrame.keysDown.reserve(10);
        inputFrame.modifiedKeysDown.reserve(10);
        // Input is built before the router, so it gets a question to ask later rather than a
        // value. The answer changes once a frame, in InputRouter::route.
        input.setBlocker([this] { return router.adTakesInput(); });
        java.attach();
        app.setStorePage(o.storePage);
    }

    // Members are built in this order and destroyed in reverse, whatever the initializer list
    // says. Time comes first because events, ads and routines are built on it; services comes
    // after the parts it gathers. Moving a member can hand a constructor something not built yet.
    Time time;
    Input input;
    std::unique_ptr<Preferences> prefs;
    EventLog events;
    Log log;
    Application app;
    Random random;
    DataFolder data;
    AssetCache assets;
    Clock clock;
    HouseAds ads;
    JavaClasses java;
    Screen screen;
    RoutineScheduler routines;
    InputRouter router;
    TakenFrame taken;
    Services services;
    std::vector<std::function<void(Engine&)>> afterFrame;
    // This frame's components and input, kept between frames so that a frame allocates nothing.
    std::vector<Component*> frameComponents;
    InputFrame inputFrame;
    // Latched: the window's request is cleared with each frame's input, but once seen it stays set
    // here until the loop asks finished().
    bool closeRequested = false;
};

Engine::Engine(Host host, std::unique_ptr<Preferences> prefs, EngineOptions options)
    : host_(host), options_(std::move(options)) {
    // parts_ is still null while Parts is being built, so nothing in that constructor may call the
    // engine's accessors, which go through parts_.
    parts_ = std::make_unique<Parts>(*this, host_, std::move(prefs), options_);
    parts_->java.installLocale(options_.language);
}

Engine::~Engine() {
    // Routines refer to their components: end them before the scene goes.
    parts_->routines.clear();
    // The scene was loaded with a reference to parts_->services, so it is ended here by hand while
    // the services still stand.
    scene_.reset();
}

const Services& Engine::services() const { return parts_->services; }
Time& Engine::time() { return parts_->time; }
Input& Engine::input() { return parts_->input; }
Preferences& Engine::prefs() { return *parts_->prefs; }
Application& Engine::app() { return parts_->app; }
Ads& Engine::ads() { return parts_->ads; }
EventLog& Engine::events() { return parts_->events; }
AssetCache& Engine::assets() { return parts_->assets; }
JavaClasses& Engine::javaClasses() { return parts_->java; }
const Clock& Engine::clock() const { return parts_->clock; }
Stage Engine::stage() const { return parts_->screen.stage(); }
int Engine::screenWidth() const { return parts_->screen.width(); }
int Engine::screenHeight() const { return parts_->screen.height(); }
void Engine::present() {
    host_.presenter.present(parts_->taken);
    host_.window.paceFrame();
}
// Hooks run in the order they were added, at the end of update() and before the frame is
// presented. A running hook must not add another: growing the vector would break the loop that
// walks it.
void Engine::addAfterFrame(std::function<void(Engine&)> hook) { parts_->afterFrame.push_back(std::move(hook)); }

// The accessible half is optional, so the two lists can differ in length and an index into one
// says nothing about the other.
void Engine::addOverlay(Overlay overlay, AccessibleOverlay accessible) {
    overlays_.push_back(std::move(overlay));
    if (accessible) accessibleOverlays_.push_back(std::move(accessible));
}

bool Engine::finished() const { return parts_->app.quitRequested() || parts_->app.killed() || parts_->closeRequested; }

// Call this between frames or from an after-frame hook, not from a component: update() walks bare
// component pointers that die with the old scene.
Scene& Engine::loadScene(const std::string& path, const ComponentRegistry& registry) {
    // The focus is a bare object pointer compared with the scene's objects. Kept across a load, it
    // could match a new object that happens to get the old address.
    parts_->router.clearFocus();
    // The previous scene's components end their routines as they go.
    scene_ = Scene::load(parts_->services, path, registry);
    ++sceneNumber_;
    return *scene_;
}

std::optional<ScreenRect> Engine::focusRing() const { return parts_->router.focusRing(scene_.get(), stage()); }
const GameObject* Engine::focusedButton() const { return parts_->router.focusedObject(scene_.get(), stage()); }

// A killed app shows nothing more, not even the frame in which it was killed.
void Engine::step() {
    update();
    if (!parts_->app.killed()) present();
}

void Engine::update() {
    Parts& p = *parts_;
    // A rate of zero or below means 60 frames a second.
    double fps = options_.fixedFps > 0 ? options_.fixedFps : 60;
    p.time.advance(1.0 / fps);
    // Elapsed time is worked out from the frame count, not summed, so rounding errors do not pile
    // up: at 30 fps, frame 90 is at 3 seconds.
    p.time.setElapsed(p.time.frameCount() / fps);

    InputFrame& frame = p.inputFrame;
    frame.pointers.clear();
    frame.keysDown.clear();
    frame.modifiedKeysDown.clear();
    frame.closeRequested = false;
    host_.window.pollInput({p.time.frameCount(), scene_.get(), stage()}, frame);
    p.closeRequested = p.closeRequested || frame.closeRequested;
    // Button clicks run in here, before the component list is taken, so what a click changes is
    // seen by this frame's starts and updates.
    p.router.route(frame, scene_.get(), stage());

    if (scene_) {
        // Snapshot: a component that activates another object must not change this frame's list.
        std::vector<Component*>& all = p.frameComponents;
        all.clear();
        for (GameObject* o : scene_->objects())
            for (auto& c : o->components()) all.push_back(c.get());
        // Starts run in a pass of their own, before the first update. A component switched on by
        // another's start still starts this frame if it stands later in the list; one that stands
        // earlier waits for the next frame and is not updated until then.
        for (Component* c : all) {
            if (c->live_ && !c->started_ && c->isActiveAndEnabled()) {
                c->started_ = true;
                c->start();
                // A kill leaves the frame at once: no further components, routines, ad tick or
                // hooks.
                if (p.app.killed()) return;
            }
        }
        for (Component* c : all) {
            if (c->started_ && c->isActiveAndEnabled()) c->update();
            if (p.app.killed()) return;
        }
        // Routines resume between the two passes, so lateUpdate sees what both the updates and the
        // routines have moved.
        p.routines.resume();
        for (Component* c : all)
            if (c->started_ && c->isActiveAndEnabled()) c->lateUpdate();
    }
    // Outside the scene's block, so an ad also times out when no scene is loaded.
    p.ads.tick();
    for (auto& hook : p.afterFrame) hook(*this);
}

}  // namespace platform
