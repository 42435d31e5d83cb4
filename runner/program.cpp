// Wiring the program: every bad input becomes one line on standard error and exit status 2.
#include "program.h"

#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "card_saver.h"
#include "desktop_motion.h"
#include "history.h"
#include "house_ad_offer.h"
#include "notify.h"
#include "options.h"
#include "output_files.h"
#include "overlays.h"
#include "paths.h"
#include "platform/ads.h"
#include "platform/app.h"
#include "platform/dump.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/fixed_step_loop.h"
#include "platform/headless.h"
#include "platform/language.h"
#include "platform/scene.h"
#include "platform/screens.h"
#include "platform/startup_trace.h"
#include "platform/time.h"
#include "register.h"
#include "report.h"
#include "store_place.h"
#include "today.h"

namespace runner {

namespace fs = std::filesystem;
using namespace platform;

namespace {

// What the command line, the settings and the desktop say beyond the data folder and settings.
void applyRunOptions(const RunOptions& o, const DesktopWiring& desktop, EngineOptions& eo) {
    eo.today = o.today;
    if (o.seed) eo.seed = *o.seed, eo.seeded = true;
    eo.editor = o.editor;
    if (o.headless) eo.fixedFps = o.fps;
    // Event lines are for scripted runs; a person's terminal gets warnings only.
    eo.echoEvents = o.headless || o.verbose;
    eo.adReadyAt = o.adReadyAt;
    eo.adNever = o.adNever;
    // A desktop has no store address of its own: the software centre shows the app's page.
    eo.storePage = std::string("appstream://") + SOOTH_COMPONENT_ID;
    // The desktop's animation switch applies to the window only: headless runs stay reproducible.
    eo.reduceMotion = o.reduceMotion || eo.settings.reduceMotion || (!o.headless && desktopPrefersReducedMotion());
    eo.language =
        o.lang ? *o.lang
               : desktopLanguage([](const char* n) { return std::getenv(n); },
                                 desktop.preferredLocale ? desktop.preferredLocale : std::function<std::string()>{});
}

// Checks every output file before anything runs and returns the store's files, which no output
// may write over.
std::vector<std::string> checkedOutputs(const RunOptions& o) {
    std::vector<std::string> keep;
    if (std::string store = prefsPath(o.prefs); !store.empty()) keep = {store, store + "-wal", store + "-shm"};
    for (const auto* list : {&o.dumps, &o.screenshots})
        for (const auto& [frame, file] : *list) checkOutputFile(file, keep);
    return keep;
}

// The desktop window; std::invalid_argument when this build has none.
std::unique_ptr<Backend> openWindow(const RunOptions& o, const DesktopWiring& desktop, const EngineOptions& eo,
                                    const std::string& scene) {
    if (!desktop.openWindow) throw std::invalid_argument("this build has no window backend; use --headless");
    DesktopOptions d;
    d.fullscreen = o.fullscreen;
    if (o.size) std::tie(d.width, d.height) = *o.size;
    d.displayRate = o.displayRate;
    d.stateFile = windowStatePath();
    d.warn = printWarning;
    if (o.verbose) d.tell = printNote;
    d.sceneFile = scene, d.dataRoot = eo.dataRoot;
    d.cachePictures = true;
    d.pictureCacheMegabytes = eo.settings.pictureCacheMegabytes;
    return desktop.openWindow(d);
}

// The house ad with the offer of the day, the note and Ctrl+S's card, over every frame.
std::shared_ptr<Overlays> addProgramOverlays(Engine& engine, const RunOptions& o, const DesktopWiring& desktop) {
    // The house ad advertises a feature of the program's own that is not on yet.
    HouseAdOffer offer = chooseHouseAdOffer(readHouseAdFacts(engine.options().dataRoot, configHome()));
    std::shared_ptr<Overlays> overlays = addOverlays(engine, offer);
    engine.ads().offer(houseAdAction(offer, engine, o.config));
    // Ctrl+S saves the day's card, drawn as sooth today --card draws it.
    if (desktop.offscreenCapture)
        engine.app().setCardSaver(
            overlays->noting(dayCardSaver({o.scene, o.lang.value_or(""), o.prefs, o.config, o.today}, engine,
                                          desktop.preferredLocale, desktop.offscreenCapture)));
    return overlays;
}

// The window's frame loop, in real time until a quit.
void runWindow(Engine& engine) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    FixedStepLoop loop({[start] { return std::chrono::duration<double>(Clock::now() - start).count(); },
                        [&engine] { engine.update(); }, [&engine] { engine.present(); },
                        [&engine] { return engine.finished(); }});
    loop.run();
}

// The scripted run: its frames, with the dumps and screenshots asked for.
void runHeadless(Engine& engine, HeadlessBackend& headless, const RunOptions& o, const DesktopWiring& desktop,
                 const std::vector<std::string>& keep) {
    headless.checkTargets(*engine.scene());
    for (const auto& [frame, file] : o.dumps) {
        engine.addAfterFrame([frame = frame, file = file, keep](Engine& e) {
            // Stored texts need not be valid UTF-8: such bytes are written as U+FFFD.
            if (e.time().frameCount() == frame)
                writeOutputText(file, keep, worldPicture(e).dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
        });
    }
    if (!o.screenshots.empty()) {
        if (!desktop.offscreenCapture) throw std::invalid_argument("--screenshot: this build cannot draw");
        auto [width, height] = o.size.value_or(kHeadlessSize);
        auto capture = desktop.offscreenCapture(width, height);
        headless.setCapture([capture, keep](const RenderList& list, const std::string& file) {
            writeOutputFile(file, keep, [&](const std::string& temp) { capture(list, temp); });
        });
        for (const auto& [frame, file] : o.screenshots) headless.requestCapture(frame, file);
    }
    for (int i = 0; i < o.frames && !engine.finished(); ++i) engine.step();
}

}  // namespace

int runProgram(int argc, char** argv, const DesktopWiring& desktop) {
    if (argc > 1 && std::string(argv[1]) == "today")
        return runToday(argc - 1, argv + 1, desktop.preferredLocale, desktop.offscreenCapture);
    if (argc > 1 && std::string(argv[1]) == "notify") return runNotify(argc - 1, argv + 1, desktop.preferredLocale);
    if (argc > 1 && std::string(argv[1]) == "history") return runHistory(argc - 1, argv + 1);
    std::string help;
    RunOptions o;
    try {
        o = parseOptions(argc, argv, help);
    } catch (const std::invalid_argument& e) {
        return fail(e.what());
    }
    if (o.help) {
        std::fputs(help.c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("sooth %s\n", SOOTH_VERSION);
        return 0;
    }
    try {
        EngineOptions eo;
        eo.dataRoot = dataRootBesideExecutable();
        eo.settings = loadSettings(o.config, eo.dataRoot);
        std::string scene = scenePath(o.scene.empty() ? eo.settings.defaultScene : o.scene, eo.dataRoot);
        applyRunOptions(o, desktop, eo);
        const std::vector<std::string> keep = checkedOutputs(o);
        std::unique_ptr<Preferences> prefs = openStore(o.prefs);
        if (desktop.aroundStore) prefs = desktop.aroundStore(std::move(prefs));
        startup::mark("options, settings and store");

        std::unique_ptr<Backend> backend;
        HeadlessBackend* headless = nullptr;
        if (o.headless) {
            auto [width, height] = o.size.value_or(kHeadlessSize);
            auto h = std::make_unique<HeadlessBackend>(width, height, parseInputScript(o.input));
            headless = h.get();
            backend = std::move(h);
        } else {
            backend = openWindow(o, desktop, eo, scene);
        }
        Engine engine(backend->host(), std::move(prefs), eo);
        std::shared_ptr<Overlays> overlays = addProgramOverlays(engine, o, desktop);
        engine.loadScene(scene, app::appComponentRegistry());
        startup::mark("scene load");

        if (headless)
            runHeadless(engine, *headless, o, desktop, keep);
        else
            runWindow(engine);
        return 0;
    } catch (const LoadError& e) {
        return fail(e.what());
    } catch (const std::invalid_argument& e) {
        return fail(e.what());
    }
}

}  // namespace runner
