// Stepping each course to a phase, then pacing frames on the clock as the window does: the logic
// at 60 steps a second, the frames at the rate the window's visibility and focus allow.
#include "idle_cpu.h"

#include <sys/resource.h>

#include <chrono>
#include <string>

#include "courses.h"
#include "platform/engine.h"
#include "platform/fixed_step_loop.h"
#include "platform/taken_frame.h"
#include "sdl/frame_cap.h"
#include "sdl/gl_window.h"
#include "sdl/window_pacing.h"
#include "sdl/window_presenter.h"

namespace bench {

namespace {

constexpr int kW = 540, kH = 960;
constexpr double kSeconds = 3;
constexpr double kDisplayHz = 60;

// User and system time of the whole process, over all its threads, so work done on a driver's own
// threads counts too.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// cores is processor time divided by elapsed time: 0.3 s of work in 3 s gives 0.1, and several
// busy threads can bring it above 1.
struct Run {
    double cores = 0;
    int drawn = 0, frames = 0;
};

// What the window manager does to the window before the measurement.
enum class Seen { Focused, Unfocused, Minimised };

// The window's own event where the driver makes it (SDL's offscreen driver has no window manager:
// it minimises nothing and never gives or takes the focus), else the event a window manager sends.
void putInto(const platform::sdl::GlWindow& window, Seen seen) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window.window());
    if (seen == Seen::Minimised) {
        SDL_MinimizeWindow(window.window());
        SDL_PumpEvents();
        if (SDL_GetWindowFlags(window.window()) & SDL_WINDOW_MINIMIZED) return;
        e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    } else {
        e.window.event = seen == Seen::Unfocused ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
    }
    SDL_PushEvent(&e);
}

// Back to a focused window on the screen for the next measurement.
void restore(const platform::sdl::GlWindow& window) {
    SDL_RestoreWindow(window.window());
    for (Uint8 event : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window.window());
        e.window.event = event;
        SDL_PushEvent(&e);
    }
}

// A course's world at the phase beginning at frame `from`, drawn up to it as the window draws
// it (through the window's own presenter: frames drawn only when changed, only what changed
// where the back buffer keeps its pixels, the world smaller when frames take too long), so that
// its pictures are loaded.
struct WorldAt {
    WorldAt(const platform::sdl::GlWindow& window, const Course& c, int from)
        : world(c, kW, kH), frame(world.engine()), presenter(window, [this] { ++presented; }, {}) {
        for (int f = 0; f < from + 30; ++f) {
            world.engine().step();
            if (f + 120 >= from) presenter.drawIfChanged(frame);
        }
    }
    CourseWorld world;
    platform::TakenFrame frame;
    int presented = 0;
    platform::sdl::WindowPresenter presenter;
};

// kSeconds of the window's loop; skip: frames that change nothing are not drawn.
Run paced(const platform::sdl::GlWindow& window, WorldAt& at, bool skip, Seen seen) {
    using Clock = std::chrono::steady_clock;
    Run r;
    platform::sdl::WindowPacing pacing;
    platform::sdl::FrameCap cap(kDisplayHz);
    putInto(window, seen);
    const int presentedBefore = at.presented;
    auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    platform::FixedStepLoop loop({elapsed, [&] { at.world.engine().update(); },
                                  [&] {
                                      SDL_Event e;
                                      while (SDL_PollEvent(&e))
                                          if (e.type == SDL_WINDOWEVENT) {
                                              at.presenter.forgetFrame();
                                              pacing.onWindowEvent(e.window.event);
                                          }
                                      ++r.frames;
                                      if (pacing.seen()) {
                                          if (!skip) at.presenter.forgetFrame();
                                          at.presenter.drawIfChanged(at.frame);
                                      }
                                      cap.setRate(pacing.rate(kDisplayHz));
                                      cap.wait();
                                  },
                                  [&] { return elapsed() >= kSeconds || at.world.engine().finished(); }});
    double cpu0 = cpuSeconds();
    loop.run();
    r.cores = (cpuSeconds() - cpu0) / elapsed();
    r.drawn = at.presented - presentedBefore;
    restore(window);
    return r;
}

std::string shown(const Run& r) {
    return fmt("%.3f", r.cores) + " cores; " + std::to_string(r.drawn) + " of " + std::to_string(r.frames) +
           " frames drawn";
}

}  // namespace

void idleCpu(Table& table, Figures& figures) {
    platform::sdl::GlWindow window(platform::sdl::WindowParams{"sooth_bench", kW, kH, 0});
    for (const Course& c : courses()) {
        const Phase& revealed = c.phases.back();
        std::string scene = c.scene;
        Run runs[2];
        for (bool skip : {true, false}) {
            WorldAt at(window, c, revealed.from);
            runs[skip ? 0 : 1] = paced(window, at, skip, Seen::Focused);
        }
        table.add({"processor while revealed, " + scene + " (window 540x960, 60 frames/s, real time)", shown(runs[0]),
                   shown(runs[1]) + " every frame drawn",
                   runs[1].cores > 0 ? fmt("%.2fx", runs[0].cores / runs[1].cores) : "-", "<= 0.8 core (story)"});
        figures.set("cpu_cores_revealed_" + scene, runs[0].cores);
        figures.set("cpu_cores_revealed_every_frame_drawn_" + scene, runs[1].cores);
        figures.set("frames_drawn_share_revealed_" + scene, double(runs[0].drawn) / runs[0].frames);

        // Minimised where the screen moves most: the Ball before its reveal, the Story revealed.
        const Phase& moving = scene == "ball" ? c.phases[4] : revealed;
        WorldAt hidden(window, c, moving.from);
        Run minimised = paced(window, hidden, true, Seen::Minimised);
        table.add({"processor while minimised, " + scene + " (" + moving.name + ")", shown(minimised),
                   shown(runs[1]) + " revealed, every frame drawn",
                   runs[1].cores > 0 ? fmt("%.3fx", minimised.cores / runs[1].cores) : "-", "<= 0.02 core"});
        figures.set("cpu_cores_minimised_" + scene, minimised.cores);
        if (scene != "story") continue;
        WorldAt behind(window, c, revealed.from);
        Run unfocused = paced(window, behind, true, Seen::Unfocused);
        table.add({"processor while revealed and unfocused, story", shown(unfocused), shown(runs[0]) + " focused",
                   runs[0].cores > 0 ? fmt("%.2fx", unfocused.cores / runs[0].cores) : "-", "<= 0.25 core"});
        figures.set("cpu_cores_unfocused_story", unfocused.cores);
    }
}

}  // namespace bench
