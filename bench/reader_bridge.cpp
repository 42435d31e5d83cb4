// The window's own frame loop under four states of the accessibility bridge, frame by frame.
#include "reader_bridge.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "overlays.h"
#include "platform/desktop.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/screens.h"
#include "platform/settings.h"
#include "register.h"
#include "support/process_runner.h"
#include "support/test_world.h"

namespace bench {

namespace {

constexpr int kW = 540, kH = 960;
// Frames 0-59 run untimed and 60-719 are recorded, so a full run gives 660 values and the two
// rounds give each state 1320.
constexpr int kWarmUp = 60, kFrames = 660, kRounds = 2;
// The course's tap: the screen reveals the day among the measured frames.
constexpr int kTapAt = 600;
// Frames begin on the display's ticks, as the window's do, so that the bus's answers arrive
// between them; the wait is not counted.
constexpr auto kTick = std::chrono::microseconds(16667);
// Given to the buses as well as to each measured child. At 60 frames a second 720 frames take
// about 12 s, so the eight runs need some 96 s, and both buses have to last through all of them.
constexpr int kLimitSeconds = 600;
using Clock = std::chrono::steady_clock;

// A private session bus, with the accessibility bus on it or not, for this bench alone.
struct Bus {
    std::string address;  // empty: it did not come up
    // The launcher is a client of the daemon. Members are destroyed in reverse order, so it goes
    // first. It stays empty on a bus without accessibility.
    std::optional<testing_support::Process> daemon, launcher;
};

// Asks at once, then every 10 ms, up to 500 times: about 5 s of waiting plus the time ready()
// itself takes. False means it gave up.
template <class Ready>
bool awaitReady(Ready ready) {
    for (int i = 0; i < 500; ++i) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Asks the bus daemon whether the name has an owner, which does not start the service. A call that
// fails prints no "true" and so counts as not yet, and awaitReady() asks again.
bool a11yBusOwned(const std::string& address) {
    return testing_support::shell("DBUS_SESSION_BUS_ADDRESS='" + address +
                                      "' gdbus call --session --dest org.freedesktop.DBus --object-path "
                                      "/org/freedesktop/DBus --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus",
                                  10)
               .out.find("true") != std::string::npos;
}

// The accessibility bus's own socket goes under `runtime`, apart from any other's.
std::unique_ptr<Bus> startBus(const std::string& socket, bool withA11y, const std::string& runtime) {
    auto bus = std::make_unique<Bus>();
    std::string address = "unix:path=" + socket;
    bus->daemon.emplace(testing_support::Command{
        "dbus-daemon", {"--session", "--nofork", "--nopidfile", "--address=" + address}, {}, {}, {}, kLimitSeconds});
    // The daemon creates the socket file itself, so its appearance is the sign that clients can be
    // started.
    if (!awaitReady([&] { return std::filesystem::exists(socket); })) return bus;
    if (withA11y) {
        // The launcher has to be pointed at this private bus, or it would claim its name on the
        // session bus it inherited.
        bus->launcher.emplace(
            testing_support::Command{"/usr/libexec/at-spi-bus-launcher",
                                     {"--launch-immediately"},
                                     {"DBUS_SESSION_BUS_ADDRESS=" + address, "XDG_RUNTIME_DIR=" + runtime},
                                     {},
                                     {},
                                     kLimitSeconds});
        if (!awaitReady([&] { return a11yBusOwned(address); })) return bus;
    }
    // Set last: each early return above leaves the address empty, which is how readerBridge()
    // learns that a bus did not come up.
    bus->address = address;
    return bus;
}

// The key becomes part of figure names and store file names, so changing one renames its figure.
// The other text appears only in the table.
struct State {
    const char* key;
    const char* shown;
};
// The order is fixed: env in readerBridge() lists its variables in the same order, and the results
// are also picked by the indices 0, 2 and 3.
const State kStates[] = {{"refused", "bridge refused (NO_AT_BRIDGE=1)"},
                         {"no_session_bus", "no session bus"},
                         {"no_a11y_bus", "a session bus, no accessibility bus"},
                         {"idle_bus", "accessibility bus running, no reader"}};

// As a window manager tells a minimised window.
void minimise() {
    // Only queues the event, which a later step takes in. The window is found through the current
    // GL context, so the backend must have been created on this thread before.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&e);
}

// A left press or release at the window's centre, (270, 480). The state field follows from the
// type so that the two agree.
void pushClick(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = kW / 2, e.button.y = kH / 2;
    SDL_PushEvent(&e);
}

}  // namespace

// Runs in a process of its own, because the environment the parent gave it decides the bridge's
// state when the window opens. If the engine finishes early, fewer lines are printed.
int readerBridgeFrames(const std::string& prefsFile) {
    platform::DesktopOptions d;
    d.width = kW, d.height = kH;
    d.displayRate = 60;
    // Warnings go to standard error, where the parent takes any output at all as a failed run.
    d.warn = [](const std::string& w) { std::fprintf(stderr, "bench: warning: %s\n", w.c_str()); };
    d.now = [] { return Clock::now(); };
    // The backend's own waiting is turned off, since it would fall inside the timed step. The loop
    // below keeps the pace instead.
    d.sleepUntil = [](Clock::time_point) {};
    std::unique_ptr<platform::Backend> window = platform::createDesktopBackend(d);
    platform::EngineOptions o;
    o.dataRoot = SOOTH_DATA_DIR;
    o.settings =
        platform::Settings::load(o.dataRoot + "/config/sooth.toml", platform::installedScreens(o.dataRoot), o.dataRoot);
    // Day, language and seeding are fixed so that every state runs the same course.
    o.today = platform::Date::parseIso("2027-01-01");
    o.seeded = true;
    o.echoEvents = false;
    o.language = "en";
    platform::Engine engine(window->host(), platform::openPreferences(prefsFile, d.warn), o);
    std::shared_ptr<runner::Overlays> overlays = runner::addOverlays(engine);
    engine.loadScene(testing_support::scenePath("ball"), app::appComponentRegistry());
    minimise();
    std::vector<double> us;
    us.reserve(kFrames);
    Clock::time_point begun = Clock::now();
    for (int frame = 0; frame < kWarmUp + kFrames && !engine.finished(); ++frame) {
        // Each tick is reckoned from the start, not from the frame before, so one late frame does
        // not push back the rest; a tick already past returns at once.
        std::this_thread::sleep_until(begun + frame * kTick);
        // Pushed before the clock is read: handling the click is measured, making it is not. The
        // release follows one frame after the press.
        if (frame == kTapAt) pushClick(SDL_MOUSEBUTTONDOWN);
        if (frame == kTapAt + 1) pushClick(SDL_MOUSEBUTTONUP);
        auto t0 = Clock::now();
        engine.step();
        if (frame >= kWarmUp) us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    // Printed only after the last frame, so that no writing falls between the measured ones.
    for (double u : us) std::printf("%.3f\n", u);
    return 0;
}

void readerBridge(Table& table, Figures& figures, const std::string& dir) {
    std::filesystem::create_directories(dir + "/reader-runtime");
    // Both buses start once and live until this function returns. This one also serves the refused
    // state, so that refused and idle differ in NO_AT_BRIDGE alone.
    std::unique_ptr<Bus> withA11y = startBus(dir + "/reader-bus", true, dir + "/reader-runtime");
    std::unique_ptr<Bus> plain = startBus(dir + "/plain-bus", false, {});
    // Without both buses the four states cannot be compared, so one row says so and no figure is
    // set.
    if (withA11y->address.empty() || plain->address.empty()) {
        table.add({"window frames with the reader bridge idle",
                   "not measured: dbus-daemon or at-spi-bus-launcher "
                   "missing or not answering",
                   "", "", ""});
        return;
    }
    // By state: the bridge reads these when the window opens; a bare name is left unset. No
    // state has a runtime folder (where a session bus may be found) or a sound server, so that
    // the bridge is all that differs.
    const std::vector<std::string> env[] = {
        {"NO_AT_BRIDGE=1", "DBUS_SESSION_BUS_ADDRESS=" + withA11y->address},
        {"NO_AT_BRIDGE", "DBUS_SESSION_BUS_ADDRESS"},
        {"NO_AT_BRIDGE", "DBUS_SESSION_BUS_ADDRESS=" + plain->address},
        {"NO_AT_BRIDGE", "DBUS_SESSION_BUS_ADDRESS=" + withA11y->address},
    };
    // An inherited AT_SPI_BUS_ADDRESS would lead the bridge past the session bus straight to
    // another accessibility bus.
    const std::vector<std::string> common = {"AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR", "SDL_AUDIODRIVER=dummy"};
    auto withCommon = [&](std::vector<std::string> vars) {
        vars.insert(vars.end(), common.begin(), common.end());
        return vars;
    };
    constexpr int kStatesCount = int(std::size(kStates));
    std::vector<double> us[kStatesCount];
    for (int round = 0; round < kRounds; ++round)
        for (int s = 0; s < kStatesCount; ++s) {
            // A store for each round and state, so that no run finds what an earlier one saved.
            std::string prefs = dir + "/reader-" + std::to_string(round) + "-" + kStates[s].key + ".sqlite3";
            // Starts this same program again; main() knows the child by exactly these two
            // arguments.
            testing_support::Outcome out = testing_support::run(
                {"/proc/self/exe", {"--reader-frames", prefs}, withCommon(env[s]), {}, {}, kLimitSeconds});
            // One bad run drops the whole comparison: rows and figures are added only after all
            // rounds, so none are left half done.
            if (!out.exited || out.status != 0 || !out.err.empty()) {
                std::fprintf(stderr, "bench: the reader bridge's run (%s) %s\n", kStates[s].key,
                             out.describe().c_str());
                return;
            }
            std::istringstream lines(out.out);
            // Both rounds go into one list per state. Reading stops at the first text that is not
            // a number.
            for (double u; lines >> u;) us[s].push_back(u);
        }
    // State 0 is the baseline for every row, its own included. The 5% and 95% quantiles keep
    // single slow frames from setting the range.
    Stats refused{quantile(us[0], 0.5), quantile(us[0], 0.05), quantile(us[0], 0.95)};
    for (int s = 0; s < kStatesCount; ++s) {
        Stats st{quantile(us[s], 0.5), quantile(us[s], 0.05), quantile(us[s], 0.95)};
        figures.set(std::string("a11y_frame_median_us_") + kStates[s].key, st.median);
        table.add({std::string("minimised window's frame (logic, input, bridge), ball, ") + kStates[s].shown + " (" +
                       std::to_string(kRounds) + " rounds of frames " + std::to_string(kWarmUp) + "-" +
                       std::to_string(kWarmUp + kFrames - 1) + "; median (5%-95%))",
                   spread(st, "us", 1), spread(refused, "us", 1) + " bridge refused", ratio(st, refused),
                   s == 3 ? "what a desktop without a reader pays" : "the refused bridge's, within noise"});
    }
    // Differences of medians in microseconds, so noise can make a small cost come out negative.
    figures.set("a11y_idle_cost_us_per_frame", quantile(us[3], 0.5) - refused.median);
    figures.set("a11y_no_bus_cost_us_per_frame", quantile(us[2], 0.5) - refused.median);
}

}  // namespace bench
