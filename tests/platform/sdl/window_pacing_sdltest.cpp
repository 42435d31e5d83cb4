// The window's pacing as the window manager's events change what can be seen: both screens in a
// real window, paced on a simulated clock, the window hidden, shown, unfocused and minimised.
// Each state runs one simulated second: the logic keeps its 60 steps in every one, and the
// frames the window presents follow what a person can see.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/desktop.h"
#include "platform/engine.h"
#include "platform/fixed_step_loop.h"
#include "platform/prefs_store.h"
#include "platform/screens.h"
#include "platform/time.h"
#include "register.h"
#include "sdl/window_pacing.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

// The window's SDL event, as its window manager would send it.
void windowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// A screen in a desktop window whose frames are paced on a simulated clock that moves only when
// the frame cap sleeps: drawing takes no simulated time, so the figures do not depend on the load.
struct PacedScreen {
    explicit PacedScreen(const std::string& screen) {
        platform::DesktopOptions d;
        d.width = 270, d.height = 480;
        d.displayRate = 60;
        d.now = [this] { return at(seconds); };
        d.sleepUntil = [this](Clock::time_point t) {
            seconds = std::max(seconds, std::chrono::duration<double>(t.time_since_epoch()).count());
        };
        d.presented = [this] { ++presented; };
        backend = platform::createDesktopBackend(d);
        platform::EngineOptions o;
        o.dataRoot = SOOTH_DATA_DIR;
        o.language = "en";
        o.echoEvents = false;
        o.adNever = true;
        o.settings = platform::Settings::load(std::string(SOOTH_DATA_DIR) + "/config/sooth.toml",
                                              platform::installedScreens(SOOTH_DATA_DIR), SOOTH_DATA_DIR);
        engine = std::make_unique<platform::Engine>(
            backend->host(), platform::openPreferences(dir.file("prefs.sqlite3"), [](const std::string&) {}), o);
        engine->loadScene(platform::screenScenePath(SOOTH_DATA_DIR, screen), app::appComponentRegistry());
        loop = std::make_unique<platform::FixedStepLoop>(
            platform::FixedStepLoop::Hooks{[this] { return seconds; }, [this] { engine->update(); },
                                           [this] { engine->present(); }, [this] { return engine->finished(); }});
    }
    static Clock::time_point at(double s) {
        return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)));
    }
    struct Second {
        int steps = 0, presented = 0;
    };
    Second runFor(double length) {
        int steps0 = engine->time().frameCount(), presented0 = presented;
        double end = seconds + length;
        while (seconds < end && !engine->finished()) loop->frame();
        return {engine->time().frameCount() - steps0, presented - presented0};
    }

    testing_support::TempDir dir;
    double seconds = 0;
    int presented = 0;
    std::unique_ptr<platform::Backend> backend;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::FixedStepLoop> loop;
};

}  // namespace

TEST(SdlWindowPacing, HiddenAndMinimisedPresentNothingUnfocusedPresentsAtTheReducedRate) {
    constexpr int kUnfocused = int(platform::sdl::WindowPacing::kUnfocusedHz);
    struct State {
        const char* name;
        std::function<void()> enter;
        int fewestPresented, mostPresented;
    };
    const State states[] = {
        // Hidden from the start, through each screen's opening until it moves on its own.
        {"hidden", [] { SDL_HideWindow(SDL_GL_GetCurrentWindow()); }, 0, 0},
        {"shown and focused", [] { SDL_ShowWindow(SDL_GL_GetCurrentWindow()); }, 55, 61},
        {"unfocused", [] { windowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }, kUnfocused - 1, kUnfocused + 1},
        {"minimised", [] { windowEvent(SDL_WINDOWEVENT_MINIMIZED); }, 0, 0},
        {"restored, still unfocused", [] { windowEvent(SDL_WINDOWEVENT_RESTORED); }, kUnfocused - 1, kUnfocused + 1},
        {"focused again", [] { windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }, 55, 61},
    };
    for (const char* screen : {"ball", "story"}) {
        SCOPED_TRACE(screen);
        PacedScreen paced(screen);
        for (const State& s : states) {
            SCOPED_TRACE(s.name);
            s.enter();
            // The first state lasts until the screens' openings have passed (the Ball's camera
            // stops at about frame 380); the others one second each. A second's edge falls
            // within a frame, which may run up to three steps at the reduced rate.
            PacedScreen::Second run = paced.runFor(&s == states ? 7 : 1);
            EXPECT_NEAR(run.steps, &s == states ? 420 : 60, 3);
            EXPECT_GE(run.presented, s.fewestPresented);
            EXPECT_LE(run.presented, s.mostPresented);
        }
        // Over the whole run not a step was lost or added.
        EXPECT_NEAR(paced.engine->time().frameCount(), 60 * paced.seconds, 3);
    }
}

TEST(SdlWindowPacing, FollowsTheWindowManagersEvents) {
    using platform::sdl::WindowPacing;
    struct Case {
        const char* name;
        Uint32 flags;
        std::initializer_list<Uint8> events;
        bool seen, focused;
        double rate;  // on a 144 Hz display
    } cases[] = {
        {"a new window", SDL_WINDOW_SHOWN, {}, true, true, 144},
        {"opened minimised", SDL_WINDOW_MINIMIZED, {}, false, false, WindowPacing::kUnseenHz},
        {"focus lost", 0, {SDL_WINDOWEVENT_FOCUS_LOST}, true, false, WindowPacing::kUnfocusedHz},
        {"focus lost and won back", 0, {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, true, true, 144},
        {"minimised", 0, {SDL_WINDOWEVENT_MINIMIZED}, false, false, WindowPacing::kUnseenHz},
        {"minimised, then restored", 0, {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, true, true, 144},
        {"minimised, then maximised", 0, {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED}, true, true, 144},
        {"minimised, then drawn again", 0, {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_EXPOSED}, true, true, 144},
        {"hidden", 0, {SDL_WINDOWEVENT_HIDDEN}, false, false, WindowPacing::kUnseenHz},
        {"hidden while unfocused, then shown",
         0,
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
         true,
         false,
         WindowPacing::kUnfocusedHz},
        {"hidden and minimised, only restored",
         0,
         {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
         false,
         false,
         WindowPacing::kUnseenHz},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowPacing p(c.flags);
        for (Uint8 e : c.events) p.onWindowEvent(e);
        EXPECT_EQ(p.seen(), c.seen);
        EXPECT_EQ(p.focused(), c.focused);
        EXPECT_EQ(p.rate(144), c.rate);
    }
    // A display slower than the reduced rate keeps its own.
    WindowPacing p;
    p.onWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(p.rate(15), 15);
}
