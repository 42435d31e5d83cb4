// Drawing each course through the window backend's renderer into a 1080x1920 window.
#include "drawn_frames.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "alloc_counter.h"
#include "courses.h"
#include "gl/renderer.h"
#include "platform/render_extract.h"
#include "sdl/gl_window.h"

namespace bench {

namespace {

// Times the courses in a real GL window and sets their frames beside bare frames that clear and
// present. Each pass of the frame loop steps the engine, extracts the render list, draws and
// presents it, then times one bare frame, so both series grow together and share their indices.
// Phase figures are cut from the series while an index still equals a frame number. After that the
// first frame is dropped for the course-wide figures, so the two parts cannot change places.
constexpr int kW = 1080, kH = 1920;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The present of the window backend: swap, then wait for the frame to be finished.
void present(const platform::sdl::GlWindow& window) {
    SDL_GL_SwapWindow(window.window());
    // Blocks until GL has carried out its queued commands; without it the clock could stop while
    // drawing is still under way.
    glFinish();
}

// "waiting for the tap" -> "waiting_for_the_tap", for the figures' keys.
std::string keyOf(const std::string& name) {
    std::string k;
    // A run of other characters becomes one underscore, and none is left at either end: "a - b"
    // gives "a_b".
    for (char ch : name) {
        if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'))
            k += ch;
        else if (!k.empty() && k.back() != '_')
            k += '_';
    }
    while (!k.empty() && k.back() == '_') k.pop_back();
    return k;
}

std::string perFrame(const std::vector<double>& ms) {
    // The 5%-95% spread leaves out the extremes, so the worst frame is added separately.
    Stats s{quantile(ms, 0.5), quantile(ms, 0.05), quantile(ms, 0.95)};
    return spread(s, "ms", 1) + ", worst " + fmt("%.1f", stats(ms).high) + " ms";
}

}  // namespace

void drawnFrames(Table& table, Figures& figures, std::string& byPhase, std::string& renderer) {
    byPhase = "| whole drawn frame at 1080x1920, by phase | median ms (5%-95%) | worst ms |\n|---|---|---|\n";
    platform::sdl::GlWindow window(platform::sdl::WindowParams{"sooth_bench", kW, kH, 0});
    // glGetString needs a current context, so the window has to exist first.
    renderer = std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + ", " +
               reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int w = 0, h = 0;
    window.drawableSize(w, h);
    // A different size is reported but does not stop the run: the world, the drawing and the bare
    // frame all use w and h as the window gives them.
    if (w != kW || h != kH) std::fprintf(stderr, "bench: the window draws at %dx%d\n", w, h);
    for (const Course& c : courses()) {
        // A renderer per course, as a fresh program would have: its pictures load as they show.
        platform::gl::Renderer sceneRenderer(window.shaderHeader());
        CourseWorld world(c, w, h);
        platform::RenderList list;
        std::vector<double> drawn, bare;
        std::size_t allocations = 0;
        int allocatingFrames = 0;
        std::string allocatedIn;  // "frame (allocations)" of the first few that allocated
        for (int frame = 0; frame < c.frames; ++frame) {
            auto t0 = Clock::now();
            world.engine().step();
            // The count covers extraction and drawing, not the engine's step; it stops before the
            // present and before the bench's own vectors grow.
            alloc_counter::start();
            platform::extractRenderList(world.engine(), w, h, list);
            sceneRenderer.drawFrame(list, w, h);
            std::size_t n = alloc_counter::stop();
            present(window);
            drawn.push_back(msSince(t0));
            // Frame 0 loads pictures, so its allocations are left out; the averages below divide
            // by frames - 1 to match.
            if (frame > 0 && n > 0) {
                allocations += n, ++allocatingFrames;
                if (allocatingFrames <= 12) allocatedIn += " " + std::to_string(frame) + " (" + std::to_string(n) + ")";
            }

            // The bare frame follows its drawn frame at once, so a slow spell of the machine tends
            // to touch both series.
            auto t1 = Clock::now();
            glViewport(0, 0, w, h);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            present(window);
            bare.push_back(msSince(t1));
        }
        std::string scene = c.scene;
        double phaseMedianMax = 0, phaseWorstMax = 0;
        for (const Phase& p : c.phases) {
            // The range is half open: a phase from 10 to 40 takes the 30 samples of frames 10 to
            // 39. It must lie within the course and hold at least one frame.
            std::vector<double> in(drawn.begin() + p.from, drawn.begin() + p.to);
            Stats s{quantile(in, 0.5), quantile(in, 0.05), quantile(in, 0.95)};
            double worst = stats(in).high;
            byPhase += "| " + scene + ": " + p.name + " | " + spread(s, "", 1) + " | " + fmt("%.1f", worst) + " |\n";
            phaseMedianMax = std::max(phaseMedianMax, s.median);
            phaseWorstMax = std::max(phaseWorstMax, worst);
            figures.set("phase_median_ms_" + scene + "_" + keyOf(p.name), s.median);
            figures.set("phase_worst_ms_" + scene + "_" + keyOf(p.name), worst);
        }
        figures.set("phase_median_ms_max_" + scene, phaseMedianMax);
        // The first frame is start-up's (measured above); the rest is the steady course.
        drawn.erase(drawn.begin());
        // Both series lose frame 0, so index i now holds frame i + 1, which is why 1 is added
        // wherever the worst frame is named. A course needs at least two frames, or nothing would
        // remain to take the worst from.
        bare.erase(bare.begin());
        Stats d{quantile(drawn, 0.5), 0, 0}, b{quantile(bare, 0.5), 0, 0};
        figures.set("frame_median_ms_" + scene, d.median);
        auto worst = std::max_element(drawn.begin(), drawn.end());
        figures.set("frame_worst_ms_after_first_" + scene, *worst);
        // Frames between the phases' ranges count too: the worst is named by its frame.
        figures.set("frame_worst_at_" + scene, double(worst - drawn.begin() + 1));
        figures.set("frame_median_ms_bare", b.median);
        // For example, 30 allocations over a course of 301 frames give 0.1 per frame.
        figures.set("allocs_per_drawn_frame_" + scene, double(allocations) / double(c.frames - 1));
        table.add({"whole drawn frame at 1080x1920, " + std::string(c.scene) + " (logic + draw + present, frames 1-" +
                       std::to_string(c.frames - 1) + "; median (5%-95%))",
                   perFrame(drawn) + " (frame " + std::to_string(worst - drawn.begin() + 1) + ")",
                   perFrame(bare) + " clear + present", ratio(d, b), "<= 4 ms in every phase; worst <= 16.7 ms"});
        table.add({"heap allocations per drawn frame (renderer), " + std::string(c.scene) + "; frames that allocated",
                   fmt("%.3f", double(allocations) / double(c.frames - 1)) + "; " + std::to_string(allocatingFrames) +
                       (allocatedIn.empty() ? "" : ":" + allocatedIn),
                   "-", "-", "-"});
    }
}

}  // namespace bench
