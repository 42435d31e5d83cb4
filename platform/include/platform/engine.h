// The engine: owns the services and the scene and runs the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/date.h"
#include "platform/host.h"
#include "platform/settings.h"

namespace platform {

class Ads;
class Application;
class AssetCache;
class Clock;
class ComponentRegistry;
class EventLog;
class GameObject;
class Input;
class JavaClasses;
class Preferences;
class RoutineScheduler;
class Scene;
class Time;
struct OverlayAccess;
struct RenderList;
struct ScreenRect;
struct Services;
struct Stage;

struct EngineOptions {
    std::string dataRoot;
    Settings settings;
    std::optional<Date> today;  // fixes the local date
    std::uint64_t seed = 0;     // every random draw
    bool seeded = false;
    double fixedFps = 60;             // steps a second: each step advances the clock 1/fixedFps
    std::optional<double> adReadyAt;  // seconds; nullopt: the settings' delay
    bool adNever = false;
    bool editor = false;
    bool echoEvents = true;     // write each event to standard error
    std::string language;       // device language reported by the locale bridge
    bool reduceMotion = false;  // calm motion: decorative motion is skipped, fades are short
    std::string storePage;      // the app's own page where a screen opens its store page; empty: the screen's
};

class Engine {
public:
    Engine(Host host, std::unique_ptr<Preferences> prefs, EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // What the scene's components reach; the rest of this class is for the program's wiring,
    // the backends and the tests.
    const Services& services() const;
    Time& time();
    Input& input();
    Preferences& prefs();
    Application& app();
    Ads& ads();
    EventLog& events();
    AssetCache& assets();
    // The locale bridge's classes: java.util.Locale reports the options' language.
    JavaClasses& javaClasses();
    const Clock& clock() const;
    const Settings& settings() const { return options_.settings; }
    const EngineOptions& options() const { return options_; }
    // The portrait stage inside the window: the screen that the scenes see.
    Stage stage() const;
    int screenWidth() const;
    int screenHeight() const;

    // Loads the scene file (throws LoadError, and the current scene stays); the scene's
    // components are constructed and enabled, and start before the first frame. The previous
    // scene ends with its routines.
    Scene& loadScene(const std::string& path, const ComponentRegistry& registry);
    Scene* scene() { return scene_.get(); }
    const Scene* scene() const { return scene_.get(); }
    // Counts the scenes loaded: a new scene has a new number.
    std::uint64_t sceneNumber() const { return sceneNumber_; }
    // The rectangle the keyboard focus ring goes around, in stage pixels: only while a focused
    // button can be pressed and no ad covers the screen.
    std::optional<ScreenRect> focusRing() const;
    // The object of the button under that ring, or null.
    const GameObject* focusedButton() const;

    // Runs one frame: input, start, update, routines, late update, effects, present.
    void step();
    // The same frame in two halves, for a loop that steps and presents at different rates.
    void update();
    void present();
    // True once the app quit or its process was (pretend-)killed.
    bool finished() const;

    // Called after every frame's updates, before it is presented (dumps, captures).
    void addAfterFrame(std::function<void(Engine&)> hook);
    // What the program lays over the scene (an ad, a note): called each time a frame's render
    // list is taken, after the scene's cameras and interface are in it.
    using Overlay = std::function<void(Engine&, RenderList&)>;
    // What the same overlay offers a screen reader: called each time the stage is described.
    using AccessibleOverlay = std::function<void(Engine&, OverlayAccess&)>;
    void addOverlay(Overlay overlay, AccessibleOverlay accessible = {});
    const std::vector<Overlay>& overlays() const { return overlays_; }
    const std::vector<AccessibleOverlay>& accessibleOverlays() const { return accessibleOverlays_; }

private:
    struct Parts;

    Host host_;
    EngineOptions options_;
    // The services, declared before the scene so that they outlive it.
    std::unique_ptr<Parts> parts_;
    std::unique_ptr<Scene> scene_;
    std::uint64_t sceneNumber_ = 0;
    std::vector<Overlay> overlays_;
    std::vector<AccessibleOverlay> accessibleOverlays_;
};

}  // namespace platform
