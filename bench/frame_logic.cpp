// Registering one benchmark per phase, interleaved at random with the baseline, and collecting
// the repetitions for medians and ranges.
#include "frame_logic.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

#include "alloc_counter.h"
#include "courses.h"

namespace bench {

namespace {

constexpr int kRepetitions = 9;
constexpr int kBaselineFrames = 500;
// Serves both as the benchmark's registered name and as the key under which its samples are looked
// up.
const char* const kBaseline = "engine, a scene of one camera";

// Keeps each repetition's time per frame, in microseconds, by benchmark name.
class Collector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        // The library also reports aggregates such as mean and median over the repetitions. Those
        // are skipped, as are failed runs, so that the statistics rest on single repetitions.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                samples[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
    }
    std::map<std::string, std::vector<double>> samples;
};

// Registration and the later lookup both build the name here; if they differed, the phase would
// silently lose its row.
std::string nameOf(const Course& c, const Phase& p) { return std::string(c.scene) + ": " + p.name; }

}  // namespace

// Registers a benchmark per phase plus the baseline, runs them all through one Collector, then
// looks the samples up by name to fill the table in course order.
void frameLogic(Table& table, const std::string& workDir, int argc, char** argv) {
    std::string emptyScene = workDir + "/camera_only.json";
    // The temporary stream closes at the end of the statement, so the scene file is complete
    // before the baseline loads it.
    std::ofstream(emptyScene) << R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})";

    for (const Course& c : courses())
        for (const Phase& p : c.phases)
            benchmark::RegisterBenchmark(nameOf(c, p).c_str(), [&c, &p](benchmark::State& state) {
                // Each repetition builds its own world and brings it to the phase's first frame
                // before the timed loop starts. The fixed iteration count then keeps the loop
                // inside the phase: "reveal cascade" runs from 1005 to 1400, so 395 steps. A count
                // picked by the library could run past its end.
                CourseWorld world(c, 1080, 1920);
                world.runUntil(p.from);
                for (auto _ : state) world.engine().step();
            })->Iterations(p.to - p.from);
    benchmark::RegisterBenchmark(kBaseline, [emptyScene](benchmark::State& state) {
        testing_support::WorldOptions o;
        o.scene = emptyScene;
        testing_support::TestWorld world(o);
        // Takes the scene's first frame out of the timed loop.
        world.runUntil(1);
        for (auto _ : state) world.step();
    })->Iterations(kBaselineFrames);

    // Every benchmark repeated, the repetitions of all of them shuffled together: side by side.
    std::vector<std::string> flags = {argc > 0 ? argv[0] : "sooth_bench",
                                      "--benchmark_repetitions=" + std::to_string(kRepetitions),
                                      "--benchmark_enable_random_interleaving=true"};
    // The caller's flags come after the defaults, so a repeated option such as the number of
    // repetitions takes the caller's value.
    for (int i = 1; i < argc; ++i) flags.emplace_back(argv[i]);
    // These pointers refer to the strings in flags, which must stay unchanged while they are in
    // use.
    std::vector<char*> args;
    args.reserve(flags.size());
    for (auto& f : flags) args.push_back(f.data());
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    // Removes the registrations, so that a later run in the same process would not repeat them.
    benchmark::ClearRegisteredBenchmarks();

    // Google Benchmark reports nanoseconds per iteration by default.
    Stats base = stats(collector.samples[kBaseline]);
    for (const Course& c : courses())
        for (const Phase& p : c.phases) {
            auto it = collector.samples.find(nameOf(c, p));
            // A filter among the caller's flags can leave a phase without samples; it then gets no
            // row.
            if (it == collector.samples.end()) continue;
            Stats s = stats(it->second);
            // The factor 1e-3 turns nanoseconds into microseconds, so 250000 ns is shown as 250
            // us.
            table.add({"frame logic, " + nameOf(c, p) + " (frames " + std::to_string(p.from) + "-" +
                           std::to_string(p.to) + ")",
                       spread(s, "us", 1e-3), spread(base, "us", 1e-3) + " " + kBaseline, ratio(s, base),
                       "<< 16.7 ms"});
        }
}

void allocationsPerFrame(Table& table, Figures& figures, std::string& notes) {
    for (const Course& c : courses()) {
        CourseWorld world(c, 1080, 1920);
        // The first frame runs before counting begins, which keeps start-up allocations out of the
        // total.
        world.runUntil(1);
        std::size_t total = 0;
        std::vector<std::pair<int, std::size_t>> allocating;
        for (int frame = 1; frame <= c.frames; ++frame) {
            // Counting spans the step alone, so growth of the allocating list below is not
            // mistaken for the engine's own work.
            alloc_counter::start();
            world.engine().step();
            std::size_t n = alloc_counter::stop();
            total += n;
            if (n) allocating.emplace_back(frame, n);
        }
        table.add({"heap allocations per frame, " + std::string(c.scene) + " (frames 1-" + std::to_string(c.frames) +
                       ", every phase)",
                   fmt("%.4f", double(total) / c.frames), "-", "-", "0"});
        figures.set("allocs_per_frame_" + std::string(c.scene), double(total) / c.frames);
        // A course without allocations still has its row and figure but adds no note.
        if (allocating.empty()) continue;
        notes += std::string("- ") + c.scene + " allocated in " + std::to_string(allocating.size()) + " frames:";
        // Lists the first twelve frames at most, each as "frame (allocations)"; the number of
        // frames in the note's opening covers them all.
        for (std::size_t i = 0; i < allocating.size() && i < 12; ++i) {
            char item[48];
            std::snprintf(item, sizeof item, " %d (%zu)", allocating[i].first, allocating[i].second);
            notes += item;
        }
        notes += "\n";
    }
}

}  // namespace bench
