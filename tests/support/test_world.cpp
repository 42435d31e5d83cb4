// Building headless engines for tests.
#include "support/test_world.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "overlays.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/input_script.h"
#include "platform/prefs_store.h"
#include "platform/screens.h"
#include "platform/time.h"
#include "register.h"

namespace testing_support {

// Builds a headless engine around one scene: the options become engine settings, a scripted
// backend and a store are made, and the scene is loaded once the overlays and the kill handler are
// in place. scenePath() turns an installed screen's name into its file and leaves other text as a
// path. Tests then step frames and look objects up by name, where a missing object throws.
std::string scenePath(const std::string& scene) { return scenePath(scene, SOOTH_DATA_DIR); }

std::string scenePath(const std::string& scene, const std::string& dataRoot) {
    if (platform::installedScreens(dataRoot).count(scene)) return platform::screenScenePath(dataRoot, scene);
    return scene;
}

TestWorld::TestWorld(const WorldOptions& o) {
    // With a file given by the caller, dir_ stays null and the world removes nothing, so a second
    // world can open the same store.
    if (o.prefsFile.empty()) {
        dir_ = std::make_unique<TempDir>();
        prefsFile_ = dir_->file("prefs.sqlite3");
    } else {
        prefsFile_ = o.prefsFile;
    }
    platform::EngineOptions eo;
    eo.dataRoot = o.dataRoot.empty() ? SOOTH_DATA_DIR : o.dataRoot;
    eo.settings = platform::Settings::load(eo.dataRoot + "/config/sooth.toml", platform::installedScreens(eo.dataRoot),
                                           eo.dataRoot);
    eo.today = platform::Date::parseIso(o.today);
    eo.seed = o.seed;
    eo.seeded = true;
    eo.fixedFps = o.fps;
    eo.adReadyAt = o.adReadyAt;
    eo.adNever = !o.adReadyAt;
    eo.editor = o.editor;
    eo.reduceMotion = o.reduceMotion;
    eo.echoEvents = false;
    eo.language = o.lang;
    // Made before the engine, which is built on its host().
    backend_ = std::make_unique<platform::HeadlessBackend>(o.width, o.height, platform::parseInputScript(o.input));
    auto prefs = platform::openPreferences(prefsFile_, [](const std::string&) {});
    engine_ = std::make_unique<platform::Engine>(backend_->host(), std::move(prefs), eo);
    // The first offer's words; its button keeps the settings' address, as no action is set.
    overlays_ = runner::addOverlays(*engine_);
    // The process under test must survive the app's kill: it is recorded instead.
    engine_->app().setKiller([] {});
    const platform::ComponentRegistry registry = app::appComponentRegistry();
    engine_->loadScene(scenePath(o.scene, eo.dataRoot), o.registry ? *o.registry : registry);
    backend_->checkTargets(*engine_->scene());
}

// Members go in reverse order of declaration: the engine before the backend it was built on, and
// the temporary folder last.
TestWorld::~TestWorld() = default;

void TestWorld::setCardSaver(std::function<std::string()> saver) {
    engine_->app().setCardSaver(overlays_->noting(std::move(saver)));
}

platform::GameObject& TestWorld::object(const std::string& name) {
    platform::GameObject* o = engine_->scene()->find(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
}

void TestWorld::runUntil(int frame) {
    while (engine_->time().frameCount() < frame && !engine_->finished()) engine_->step();
}

}  // namespace testing_support
