// The engine: owns the services and the scene and runs the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/date.h"
#include "platform/events.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "platform/stage.h"
#include "platform/time.h"

namespace platform {

class Scene;
class ComponentRegistry;
class Routine;
class Component;

struct EngineOptions {
    std::string dataRoot;
    Settings settings;
    std::optional<Date> today;      // fixes the local date
    std::uint64_t seed = 0;         // every random draw
    bool seeded = false;
    double fixedFps = 60;           // steps a second: each step advances the clock 1/fixedFps
    std::optional<double> adReadyAt;  // seconds; nullopt: the settings' delay
    bool adNever = false;
    bool editor = false;
    bool echoEvents = true;         // write each event to standard error
    std::string language;           // device language reported by the locale bridge
    bool reduceMotion = false;      // calm motion: decorative motion is skipped, fades are short
};

class Engine {
public:
    Engine(Backend& backend, std::unique_ptr<Preferences> prefs, EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    Input& input() { return input_; }
    Preferences& prefs() { return *prefs_; }
    Application& app() { return app_; }
    Random& random() { return random_; }
    Ads& ads() { return *ads_; }
    EventLog& events() { return events_; }
    Log& log() { return log_; }
    AssetCache& assets() { return assets_; }
    const Clock& clock() const { return clock_; }
    const Settings& settings() const { return options_.settings; }
    const EngineOptions& options() const { return options_; }
    Backend& backend() { return backend_; }
    // The portrait stage inside the backend's window: the screen that the scenes see.
    Stage stage() const { return fitStage(backend_.windowWidth(), backend_.windowHeight()); }
    int screenWidth() const { return stage().width; }
    int screenHeight() const { return stage().height; }

    // The short note that answers the latest copy to the clipboard or saved card: which, at what
    // game time, and the card's file (empty for a copy or a card not saved).
    struct Note {
        enum Kind { Copied, Saved, NotSaved } kind;
        double at;
        std::string file;
    };
    const std::optional<Note>& note() const { return note_; }
    // How this run saves the day's card (the window's Ctrl+S): returns the file written; throws
    // std::exception with one line. The note then says where it went, or that it did not.
    void setCardSaver(std::function<std::string()> save);

    // Loads the scene file (throws LoadError); the scene's components are constructed and
    // enabled, and start before the first frame.
    Scene& loadScene(const std::string& path, const ComponentRegistry& registry);
    Scene* scene() { return scene_.get(); }
    // The rectangle the keyboard focus ring goes around, in stage pixels: only while a focused
    // button can be pressed and no ad covers the screen.
    std::optional<ScreenRect> focusRing() const;

    // Runs one frame: input, start, update, routines, late update, effects, present.
    void step();
    // The same frame in two halves, for a loop that steps and presents at different rates.
    void update();
    void present() { backend_.present(*this); }
    // True once the app quit or its process was (pretend-)killed.
    bool finished() const { return app_.quitRequested() || app_.killed() || closeRequested_; }

    // Routines started by components, resumed on the game clock.
    void startRoutine(Routine routine);
    // Called after every frame's updates, before it is presented (dumps, captures).
    void addAfterFrame(std::function<void(Engine&)> hook) { afterFrame_.push_back(std::move(hook)); }

private:
    struct Waiting;
    void dispatchInput(InputFrame& frame);
    void keysAsTouches(InputFrame& frame);
    void resumeRoutines();

    Backend& backend_;
    EngineOptions options_;
    Time time_;
    Input input_;
    std::unique_ptr<Preferences> prefs_;
    EventLog events_;
    Log log_;
    Application app_;
    Random random_;
    AssetCache assets_;
    Clock clock_;
    std::unique_ptr<Ads> ads_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<Waiting>> routines_;
    std::vector<std::function<void(Engine&)>> afterFrame_;
    // This frame's components and input, kept between frames so that a frame allocates nothing.
    std::vector<Component*> frameComponents_;
    InputFrame inputFrame_;
    // Button pressed by each finger, to fire only when the touch ends on the same button.
    std::vector<std::pair<int, const void*>> pressed_;
    ButtonFocus focus_;
    bool closeRequested_ = false;
    // Whether the ad was shown when this frame's input arrived: it takes that input whole.
    bool adTakesInput_ = false;
    std::optional<Note> note_;
};

}  // namespace platform
