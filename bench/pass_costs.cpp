// Leaving one thing out at a time by its colour's alpha, which every pass skips when clear.
#include "pass_costs.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "courses.h"
#include "gl/renderer.h"
#include "platform/render.h"
#include "platform/render_extract.h"
#include "platform/ui.h"
#include "sdl/gl_window.h"
#include "stats.h"

namespace bench {

namespace {

// Estimates what each visible object adds to a frame by drawing the frame with and without it. For
// the middle of each phase, passCosts steps the course's world there, clears the alphas that
// alphasOf points to, and times both versions with drawMs, which extracts the list anew so that a
// changed alpha takes effect. The engine stands still during these pairs, so they all show the
// same moment. A world only moves forward, so the phases have to come in ascending order.
constexpr int kW = 1080, kH = 1920, kRepeats = 7;

// One frame taken and drawn, as the window's present does.
double drawMs(platform::gl::Renderer& renderer, platform::Engine& engine, platform::RenderList& list) {
    auto t0 = std::chrono::steady_clock::now();
    platform::extractRenderList(engine, kW, kH, list);
    renderer.drawFrame(list, kW, kH);
    // Waits for the drawing to finish, so that its cost falls inside the measured time; no buffer
    // swap is included.
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The alphas of what the object shows, to clear and restore.
std::vector<float*> alphasOf(platform::GameObject& o) {
    // The pointers lead into the live components and materials, so they hold only as long as those
    // do. What is disabled, already clear or an empty text is left out, since clearing it would
    // change nothing. A mesh's alpha belongs to its material, so another renderer holding the same
    // material goes clear with it.
    std::vector<float*> out;
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* image = dynamic_cast<platform::UIImage*>(c.get()); image && image->color.a > 0)
            out.push_back(&image->color.a);
        else if (auto* text = dynamic_cast<platform::UIText*>(c.get());
                 text && text->color.a > 0 && !text->text.empty())
            out.push_back(&text->color.a);
        else if (auto* r = dynamic_cast<platform::MeshRenderer*>(c.get()); r && r->material && r->material->color.a > 0)
            out.push_back(&r->material->color.a);
        else if (auto* s = dynamic_cast<platform::SpriteRenderer*>(c.get()); s && s->color.a > 0)
            out.push_back(&s->color.a);
    }
    return out;
}

}  // namespace

std::string passCosts(Figures& figures) {
    std::string text =
        "| frame at 1080x1920 in the middle of the phase | whole, ms | dearest parts, ms each (left out one at a time) "
        "|\n"
        "|---|---|---|\n";
    platform::sdl::GlWindow window(platform::sdl::WindowParams{"sooth_bench", kW, kH, 0});
    for (const Course& c : courses()) {
        platform::gl::Renderer renderer(window.shaderHeader());
        CourseWorld world(c, kW, kH);
        platform::RenderList list;
        for (const Phase& p : c.phases) {
            // A phase from 100 to 160 is measured at frame 130, and drawing begins once the world
            // reaches frame 100.
            int at = (p.from + p.to) / 2;
            // Drawn up to it, so that its pictures are loaded.
            while (world.frame() < at) {
                world.engine().step();
                if (world.frame() + 30 >= at) drawMs(renderer, world.engine(), list);
            }
            platform::Engine& engine = world.engine();
            std::vector<double> wholes;
            std::vector<std::pair<double, std::string>> parts;
            for (platform::GameObject* o : engine.scene()->objects()) {
                if (!o->activeInHierarchy()) continue;
                std::vector<float*> alphas = alphasOf(*o);
                if (alphas.empty()) continue;
                std::vector<float> kept;
                kept.reserve(alphas.size());
                // All values are read before any is cleared, so an alpha listed twice is still
                // restored correctly.
                for (float* a : alphas) kept.push_back(*a);
                // Whole and without it by turns, each pair's difference: drift cancels out.
                std::vector<double> costs;
                for (int i = 0; i < kRepeats + 1; ++i) {
                    double with = drawMs(renderer, engine, list);
                    for (float* a : alphas) *a = 0;
                    double without = drawMs(renderer, engine, list);
                    // Must come before the next whole frame and the next object, or this one would
                    // be missing from their timings.
                    for (std::size_t k = 0; k < alphas.size(); ++k) *alphas[k] = kept[k];
                    // The first pair pays for any state met for the first time.
                    if (i == 0) continue;
                    wholes.push_back(with);
                    // Can come out negative for a cheap object, when noise outweighs its cost; the
                    // median of the seven differences damps that.
                    costs.push_back(with - without);
                }
                parts.emplace_back(quantile(costs, 0.5), o->name());
            }
            // With nothing to leave out, no pair was timed, so a single draw stands in.
            double whole = wholes.empty() ? drawMs(renderer, engine, list) : quantile(wholes, 0.5);
            // Dearest first; equal costs fall back to the name, in descending order.
            std::sort(parts.begin(), parts.end(), std::greater<>());
            std::string dear;
            for (std::size_t i = 0; i < parts.size() && i < 5; ++i)
                dear += (i ? ", " : "") + parts[i].second + " " + fmt("%.1f", parts[i].first);
            text += "| " + std::string(c.scene) + ": " + p.name + " | " + fmt("%.1f", whole) + " | " + dear + " |\n";
            // The key carries the measured frame, so changing a phase's range can rename its
            // figure.
            figures.set("pass_whole_ms_" + std::string(c.scene) + "_" + std::to_string(at), whole);
        }
    }
    return text;
}

}  // namespace bench
