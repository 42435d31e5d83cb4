// Stepping each course to its revealed phase, then pacing frames on the clock as the window does.
#include "idle_cpu.h"

#include <epoxy/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <string>
#include <thread>

#include "courses.h"
#include "gl/renderer.h"
#include "platform/render_list.h"
#include "sdl/gl_window.h"

namespace bench {

namespace {

constexpr int kW = 540, kH = 960;
constexpr double kSeconds = 3;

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

// Frames paced at 60 a second for kSeconds; skip: frames that change nothing are not drawn.
Run paced(const platform::sdl::GlWindow& window, platform::gl::Renderer& renderer, CourseWorld& world, bool skip) {
    using Clock = std::chrono::steady_clock;
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    Run r;
    platform::RenderList list;
    double cpu0 = cpuSeconds();
    auto start = Clock::now(), due = start;
    // The run ends by the clock, not by a frame count. On pace it makes about 180 frames, and
    // fewer if frames take longer than the period.
    while (Clock::now() - start < std::chrono::duration<double>(kSeconds)) {
        world.engine().step();
        platform::extractRenderList(world.engine(), kW, kH, list);
        // With skip off, the comparison is not even called, so that run pays for drawing alone.
        if (!skip || renderer.frameChanged(list, kW, kH)) {
            renderer.drawFrame(list, kW, kH);
            SDL_GL_SwapWindow(window.window());
            glFinish();
            ++r.drawn;
        }
        ++r.frames;
        // The next due time follows from the last one, not from now, so one late frame does not
        // shift the rest: sleep_until returns at once for a time already past, and the loop
        // catches up.
        due += period;
        std::this_thread::sleep_until(due);
    }
    // Measured anew because the last frame and its sleep can end after kSeconds.
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    r.cores = (cpuSeconds() - cpu0) / wall;
    return r;
}

}  // namespace

void idleCpu(Table& table, Figures& figures) {
    platform::sdl::GlWindow window(platform::sdl::WindowParams{"sooth_bench", kW, kH, 0});
    for (const Course& c : courses()) {
        // Relies on each course listing its revealed phase last.
        const Phase& revealed = c.phases.back();
        std::string scene = c.scene;
        Run runs[2];
        // Both runs get a fresh renderer and world brought to the same frame, so neither starts
        // from what the other left behind. The skipping run goes into runs[0], the one that draws
        // every frame into runs[1].
        for (bool skip : {true, false}) {
            platform::gl::Renderer renderer(window.shaderHeader());
            CourseWorld world(c, kW, kH);
            platform::RenderList list;
            // Drawn up to the phase, as the window would, so that its pictures are loaded.
            for (int f = 0; f < revealed.from + 30; ++f) {
                world.engine().step();
                // Logic must run from the start, but drawing only the last stretch saves time. For
                // "story", revealed from 1450, frames 1330 to 1479 are drawn: 120 before the phase
                // and 30 within it.
                if (f + 120 >= revealed.from) {
                    platform::extractRenderList(world.engine(), kW, kH, list);
                    renderer.drawFrame(list, kW, kH);
                }
            }
            runs[skip ? 0 : 1] = paced(window, renderer, world, skip);
        }
        auto shown = [](const Run& r) {
            return fmt("%.3f", r.cores) + " cores; " + std::to_string(r.drawn) + " of " + std::to_string(r.frames) +
                   " frames drawn";
        };
        // The ratio sets skipping against drawing every frame, so a value below 1 is the saving; a
        // dash stands in when the divisor is zero.
        table.add({"processor while revealed, " + scene + " (window 540x960, 60 frames/s, real time)", shown(runs[0]),
                   shown(runs[1]) + " every frame drawn",
                   runs[1].cores > 0 ? fmt("%.2fx", runs[0].cores / runs[1].cores) : "-", "<= 0.25 core"});
        figures.set("cpu_cores_revealed_" + scene, runs[0].cores);
        figures.set("cpu_cores_revealed_every_frame_drawn_" + scene, runs[1].cores);
        // 1 means that every frame was drawn; 9 drawn out of 180 would give 0.05.
        figures.set("frames_drawn_share_revealed_" + scene, double(runs[0].drawn) / runs[0].frames);
    }
}

}  // namespace bench
