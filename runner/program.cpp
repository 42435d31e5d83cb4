// Wiring the program: every bad input becomes one line on standard error and exit status 2.
#include "program.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "options.h"
#include "platform/dump.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/headless.h"
#include "platform/language.h"
#include "platform/scene.h"
#include "register.h"
#include "sqlite_prefs.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

std::string executableDir() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    buf[n] = 0;
    return fs::path(buf).parent_path().string();
}

std::string homeRelative(const char* xdgVar, const char* fallback, const std::string& tail) {
    const char* xdg = std::getenv(xdgVar);
    if (xdg && *xdg) return std::string(xdg) + "/" + tail;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/" + fallback + "/" + tail;
}

std::string settingsPath(const RunOptions& o, const std::string& dataRoot) {
    if (!o.config.empty()) return o.config;
    std::string user = homeRelative("XDG_CONFIG_HOME", ".config", "sooth/sooth.toml");
    if (fs::exists(user)) return user;
    return dataRoot + "/config/sooth.toml";
}

std::string scenePath(const RunOptions& o, const Settings& s, const std::string& dataRoot) {
    std::string scene = o.scene.empty() ? s.defaultScene : o.scene;
    if (scene == "ball" || scene == "story") return dataRoot + "/scenes/" + scene + ".json";
    if (scene.size() > 5 && scene.ends_with(".json")) return scene;
    throw std::invalid_argument("--scene " + scene + ": expected ball, story or a .json scene file");
}

void writeFileAtomically(const std::string& path, const std::string& text) {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw LoadError(path + ": cannot write file");
        out << text;
        if (!out.flush()) throw LoadError(path + ": cannot write file");
    }
    fs::rename(tmp, path);
}

void warn(const std::string& line) {
    std::fprintf(stderr, "sooth: warning: %s\n", line.c_str());
    std::fflush(stderr);
}

int fail(const std::string& line) {
    std::fprintf(stderr, "sooth: %s\n", line.c_str());
    return 2;
}

}  // namespace

int runProgram(int argc, char** argv, const DesktopWiring& desktop) {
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
    try {
        std::string dataRoot = fs::weakly_canonical(executableDir() + "/../share/sooth").string();
        setDataRoot(dataRoot);
        EngineOptions eo;
        eo.dataRoot = dataRoot;
        eo.settings = Settings::load(settingsPath(o, dataRoot));
        std::string scene = scenePath(o, eo.settings, dataRoot);
        eo.today = o.today;
        if (o.seed) eo.seed = *o.seed, eo.seeded = true;
        eo.editor = o.editor;
        if (o.headless) eo.fixedFps = o.fps;
        eo.adReadyAt = o.adReadyAt;
        eo.adNever = o.adNever;
        eo.language = o.lang ? *o.lang
                             : desktopLanguage([](const char* n) { return std::getenv(n); },
                                               desktop.preferredLocale ? desktop.preferredLocale : std::function<std::string()>{});

        std::string prefsPath = o.prefs.empty() ? homeRelative("XDG_DATA_HOME", ".local/share", "sooth/prefs.sqlite3") : o.prefs;
        auto prefs = SqlitePreferences::open(prefsPath, warn);

        std::unique_ptr<Backend> backend;
        HeadlessBackend* headless = nullptr;
        if (o.headless) {
            auto h = std::make_unique<HeadlessBackend>(o.width, o.height, parseInputScript(o.input));
            headless = h.get();
            backend = std::move(h);
        } else {
            if (!desktop.openWindow) return fail("this build has no window backend; use --headless");
            DesktopOptions d;
            d.fullscreen = o.fullscreen;
            backend = desktop.openWindow(d);
        }

        Engine engine(*backend, std::move(prefs), eo);
        ComponentRegistry registry = ComponentRegistry::withBuiltins();
        registerAppComponents(registry);
        engine.loadScene(scene, registry);

        if (!headless) {
            while (!engine.finished()) engine.step();
            return 0;
        }
        headless->checkTargets(*engine.scene());
        for (auto& [frame, file] : o.dumps) {
            engine.addAfterFrame([frame = frame, file = file](Engine& e) {
                if (e.time().frameCount() == frame) writeFileAtomically(file, worldPicture(e).dump(2) + "\n");
            });
        }
        if (!o.screenshots.empty()) {
            if (!desktop.offscreenCapture) return fail("--screenshot: this build cannot draw");
            headless->setCapture(desktop.offscreenCapture(o.width, o.height));
            for (auto& [frame, file] : o.screenshots) headless->requestCapture(frame, file);
        }
        for (int i = 0; i < o.frames && !engine.finished(); ++i) engine.step();
        return 0;
    } catch (const LoadError& e) {
        return fail(e.what());
    } catch (const std::invalid_argument& e) {
        return fail(e.what());
    } catch (const std::exception& e) {
        return fail(std::string("error: ") + e.what());
    }
}
