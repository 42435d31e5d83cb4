// A headless engine for tests: a scene from the data folder, a temporary store, scripted input.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "overlays.h"
#include "platform/ads.h"
#include "platform/app.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/stage.h"
#include "platform/time.h"
#include "support/temp_dir.h"

namespace testing_support {

struct WorldOptions {
    std::string scene;  // an installed screen's name or a path to a scene file
    std::string lang = "en";
    std::string today = "2026-12-31";
    std::uint64_t seed = 1;
    double fps = 60;
    int width = 1080, height = 1920;
    std::string input;
    std::optional<double> adReadyAt;  // nullopt: never
    bool editor = false;
    bool reduceMotion = false;
    std::string prefsFile;  // empty: a file in a temporary folder of the world
    std::string dataRoot;   // empty: the build's data folder
    // The component types the scene may name; null: the built-in and the app's components.
    const platform::ComponentRegistry* registry = nullptr;
};

class TestWorld {
public:
    explicit TestWorld(const WorldOptions& options);
    ~TestWorld();

    platform::Engine& engine() { return *engine_; }
    // The latest note the program laid over the screen, and the card saver it notes.
    const std::optional<runner::ShownNote>& note() const { return overlays_->note(); }
    void setCardSaver(std::function<std::string()> saver);
    platform::Scene& scene() { return *engine_->scene(); }
    platform::HeadlessBackend& backend() { return *backend_; }
    platform::GameObject& object(const std::string& name);
    template <class T>
    T& get(const std::string& name) {
        T* c = object(name).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + name);
        return *c;
    }
    // Runs frames until the given frame number has run (or the app ends).
    void runUntil(int frame);
    void step() { engine_->step(); }
    int frame() const { return engine_->time().frameCount(); }
    const std::string& prefsFile() const { return prefsFile_; }
    const std::string& text(const std::string& name) { return get<platform::UIText>(name).text; }

private:
    std::unique_ptr<TempDir> dir_;
    std::string prefsFile_;
    std::unique_ptr<platform::HeadlessBackend> backend_;
    std::unique_ptr<platform::Engine> engine_;
    std::shared_ptr<runner::Overlays> overlays_;
};

// The scene file of an installed screen in the build's data folder (or the given one), or the
// path itself.
std::string scenePath(const std::string& scene);
std::string scenePath(const std::string& scene, const std::string& dataRoot);

}  // namespace testing_support
