// Launching sooth and the bare window with the start-up trace on, reading the trace from their
// standard error and their peak memory from the kernel.
#include "startup.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include "courses.h"
#include "support/harness/switches.h"
#include "support/sooth_runs.h"

namespace bench {

namespace {

constexpr int kLaunches = 9, kColdLaunches = 3;

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct TracedPhase {
    std::string name;  // parts of a phase are named "  of which ..."
    double ms = 0, residentMb = 0;
};

struct Launch {
    double firstFrameMs = 0;    // from the fork to the first presented frame
    double contextReadyMs = 0;  // when the window and its GL context were made
    // Pictures decoded on the pool before the first frame: how many started before the context
    // was ready, and their decode time that ran before it.
    int decodesBeforeContext = 0;
    double decodeMsBeforeContext = 0;
    std::vector<std::pair<double, double>> decodes;  // from, to
    double peakMb = 0;
    std::vector<TracedPhase> phases;
    bool ok = false;
};

std::string trim(const std::string& s) {
    auto a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// "startup: NAME  12.3 ms  (at 45.6 ms, resident 78.9 MB)", "startup:   of which NAME 1.2 ms  (3)"
// or "startup:   of which the rest 4.5 ms".
void readTrace(const std::string& output, Launch& launch) {
    const std::string tag = "startup: ", background = "startup-background: ";
    std::size_t at = 0;
    while (at < output.size()) {
        std::size_t end = output.find('\n', at);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(at, end - at);
        at = end + 1;
        if (line.compare(0, background.size(), background) == 0) {
            double ms = 0, from = 0, to = 0;
            std::size_t unit = line.find(" ms  (from ");
            std::size_t space = unit == std::string::npos ? unit : line.rfind(' ', unit - 1);
            if (space != std::string::npos &&
                std::sscanf(line.c_str() + space, " %lf ms  (from %lf to %lf ms)", &ms, &from, &to) == 3)
                launch.decodes.emplace_back(from, to);
            continue;
        }
        if (line.compare(0, tag.size(), tag) != 0) continue;
        line = line.substr(tag.size());
        std::size_t unit = line.find(" ms  (");
        if (unit == std::string::npos && line.size() > 3 && line.compare(line.size() - 3, 3, " ms") == 0)
            unit = line.size() - 3;
        std::size_t space = unit == std::string::npos ? unit : line.rfind(' ', unit - 1);
        if (space == std::string::npos) continue;
        TracedPhase p;
        p.name = trim(line.substr(0, space));
        bool part = p.name.compare(0, 9, "of which ") == 0;
        if (part) p.name = "  " + p.name;
        p.ms = std::atof(line.c_str() + space + 1);
        double sinceStart = 0;
        if (!part &&
            std::sscanf(line.c_str() + unit, " ms  (at %lf ms, resident %lf MB)", &sinceStart, &p.residentMb) == 2) {
            if (p.name == "first frame drawn and presented") launch.firstFrameMs = sinceStart;
            if (p.name == "window and GL context") launch.contextReadyMs = sinceStart;
        }
        launch.phases.push_back(p);
    }
    for (auto [from, to] : launch.decodes)
        if (from < launch.contextReadyMs) {
            ++launch.decodesBeforeContext;
            launch.decodeMsBeforeContext += std::min(to, launch.contextReadyMs) - from;
        }
}

testing_support::Command commandOf(const std::vector<std::string>& argv, const std::string& cacheDir) {
    testing_support::Command c;
    c.program = argv[0];
    c.args.assign(argv.begin() + 1, argv.end());
    c.env = {"XDG_CACHE_HOME=" + cacheDir};
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) c.env.emplace_back("SDL_VIDEODRIVER=offscreen");
    return c;
}

// cacheDir: the XDG cache folder the launch sees (its decoded pictures and, unless env names
// another folder, the driver's shader cache go below it). A traced launch of sooth runs the
// harness, whose window closes after its first presented frame.
Launch launch(const std::vector<std::string>& argv, bool traced, const std::string& cacheDir,
              const std::vector<std::string>& env = {}) {
    testing_support::Command c = commandOf(argv, cacheDir);
    c.env.insert(c.env.end(), env.begin(), env.end());
    if (traced) {
        c.env.push_back(std::string(harness::kStartupTrace) + "=1");
        c.env.push_back(std::string(harness::kFirstFrameOnly) + "=1");
        c.env.push_back(std::string(harness::kStartupOrigin) + "=" + std::to_string(monotonicNs()));
    }
    testing_support::Outcome o = testing_support::run(c);
    Launch l;
    l.ok = o.exited && o.status == 0;
    if (!l.ok) std::fprintf(stderr, "bench: %s failed: %s\n", argv[0].c_str(), o.describe().c_str());
    l.peakMb = double(o.peakKb) / 1024.0;
    if (traced) readTrace(o.err, l);
    return l;
}

// The most anonymous memory (the heap, thread stacks, the driver's buffers: not the pages of
// the program and its libraries) the process held at any moment, sampled from the kernel's
// account of it every millisecond, in MB.
double peakAnonymousMb(const std::vector<std::string>& argv, const std::string& cacheDir) {
    testing_support::Process child(commandOf(argv, cacheDir));
    std::atomic<bool> done{false};
    long peakKb = 0;
    std::thread sampler([&] {
        const std::string status = "/proc/" + std::to_string(child.pid()) + "/status";
        while (!done) {
            std::ifstream in(status);
            for (std::string line; std::getline(in, line);)
                if (line.rfind("RssAnon:", 0) == 0) peakKb = std::max(peakKb, std::atol(line.c_str() + 8));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    testing_support::Outcome o = child.finish();
    done = true;
    sampler.join();
    if (!o.exited || o.status != 0)
        std::fprintf(stderr, "bench: %s failed: %s\n", argv[0].c_str(), o.describe().c_str());
    return double(peakKb) / 1024.0;
}

// Medians of each phase over the launches, in the order the trace printed them.
std::string breakdownOf(const std::string& title, const std::vector<Launch>& launches) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> ms, mb;
    for (const Launch& l : launches)
        for (const TracedPhase& p : l.phases) {
            if (!ms.count(p.name)) order.push_back(p.name);
            ms[p.name].push_back(p.ms);
            if (p.residentMb > 0) mb[p.name].push_back(p.residentMb);
        }
    std::string text = "| " + title + " | median ms (range) | resident after it, MB |\n|---|---|---|\n";
    for (const std::string& name : order) {
        std::string resident = mb.count(name) ? fmt("%.1f", stats(mb[name]).median) : "";
        text += "| " + name + " | " + spread(stats(ms[name]), "", 1) + " | " + resident + " |\n";
    }
    return text;
}

std::vector<std::string> courseRun(const Course& c, const std::string& prefs, const std::string& dir) {
    std::vector<std::string> argv = {
        SOOTH_BIN, "--headless", "--scene",    c.scene,   "--size", "540x960",  "--lang",
        "en",      "--today",    "2027-01-01", "--prefs", prefs,    "--frames", std::to_string(c.frames),
        "--input", c.script};
    // One drawn frame in the middle of each phase: every picture the course shows gets loaded.
    for (const Phase& p : c.phases) {
        std::string at = std::to_string((p.from + p.to) / 2);
        argv.emplace_back("--screenshot");
        argv.push_back(at + ":" + dir + "/shot" + at + ".png");
    }
    return argv;
}

// Peak memory over the whole course, drawn offscreen at the window's size, on a store holding
// yesterday.
void addCourseMemory(Table& table, Figures& figures, const Course& c, const std::string& dir,
                     const std::string& cache) {
    const std::string& scene = c.scene;
    std::vector<double> cm, cb, am, ab;
    for (int i = 0; i < 3; ++i) {
        std::string coursePrefs = dir + "/course-" + std::to_string(i) + "-" + scene + ".sqlite3";
        // The store holding yesterday, as a user coming back the next day has it.
        auto yesterday = [&](const std::string& prefs) {
            launch({SOOTH_BIN, "--headless", "--scene", scene, "--lang", "en", "--today", "2026-12-31", "--prefs",
                    prefs, "--frames", "2"},
                   false, cache);
        };
        yesterday(coursePrefs);
        cb.push_back(launch({BARE_BIN}, false, cache).peakMb);
        cm.push_back(launch(courseRun(c, coursePrefs, dir), false, cache).peakMb);
        // Anonymous memory sampled in runs of their own: the sampling is not in the peaks above.
        std::string anonPrefs = dir + "/anon-" + std::to_string(i) + "-" + scene + ".sqlite3";
        yesterday(anonPrefs);
        ab.push_back(peakAnonymousMb({BARE_BIN}, cache));
        am.push_back(peakAnonymousMb(courseRun(c, anonPrefs, dir), cache));
    }
    table.add({"peak resident memory over the whole course, " + scene + " (offscreen, 540x960)",
               spread(stats(cm), "MB", 1), spread(stats(cb), "MB", 1) + " bare window", ratio(stats(cm), stats(cb)),
               "<= 1.5x"});
    figures.set("rss_ratio_course_" + scene, stats(cm).median / stats(cb).median);
    figures.set("rss_mb_course_" + scene, stats(cm).median);
    std::vector<double> over;
    for (std::size_t i = 0; i < am.size(); ++i) over.push_back(am[i] - ab[i]);
    table.add({"peak anonymous memory over the whole course, " + scene + ", above the bare window's",
               spread(stats(over), "MB", 1), spread(stats(ab), "MB", 1) + " bare window's own", "-",
               "<= 1.5x the pictures on screen"});
    figures.set("anon_mb_over_bare_" + scene, stats(over).median);
}

}  // namespace

void StartupBench::run(Table& table, Figures& figures) {
    std::vector<Launch> bares;
    std::string cache = dir_ + "/cache";
    auto bare = [&] { return launch({BARE_BIN}, true, cache); };
    for (const Course& c : courses()) {
        std::string prefs = dir_ + "/" + c.scene + ".sqlite3";
        std::vector<std::string> soothArgs = {
            testing_support::harnessBin(), "--scene", c.scene, "--lang", "en", "--prefs", prefs};
        // The first start after installing (or after the cache was deleted) decodes every picture;
        // the starts after it read the decoded pictures from the cache.
        std::vector<Launch> coldRuns, coldBares;
        for (int i = 0; i < kColdLaunches; ++i) {
            std::filesystem::remove_all(cache + "/sooth");  // not the driver's own shader cache beside it
            coldBares.push_back(bare());
            coldRuns.push_back(launch(soothArgs, true, cache));
        }
        std::vector<Launch> soothRuns, bareRuns;
        for (int i = 0; i < kLaunches; ++i) {
            bareRuns.push_back(bare());
            soothRuns.push_back(launch(soothArgs, true, cache));
        }
        // The driver's shader cache empty (decoded pictures cached): a first start after
        // installing, or after the driver was updated.
        std::vector<double> coldShaders, coldShaderBares;
        for (int i = 0; i < kColdLaunches; ++i) {
            auto emptyShaderCache = [&](const char* who) {
                std::string folder = dir_ + "/shaders-" + who + "-" + std::to_string(i);
                std::filesystem::remove_all(folder);
                std::filesystem::create_directories(folder);
                return std::vector<std::string>{"MESA_SHADER_CACHE_DIR=" + folder};
            };
            coldShaderBares.push_back(launch({BARE_BIN}, true, cache, emptyShaderCache("bare")).firstFrameMs);
            coldShaders.push_back(launch(soothArgs, true, cache, emptyShaderCache(c.scene)).firstFrameMs);
        }
        std::vector<double> st, bt, sm, bm, ct, cbt, overlap, overlapMs;
        for (auto& l : soothRuns) {
            st.push_back(l.firstFrameMs), sm.push_back(l.peakMb);
            overlap.push_back(l.decodesBeforeContext), overlapMs.push_back(l.decodeMsBeforeContext);
        }
        for (auto& l : bareRuns) bt.push_back(l.firstFrameMs), bm.push_back(l.peakMb);
        for (auto& l : coldRuns) ct.push_back(l.firstFrameMs);
        for (auto& l : coldBares) cbt.push_back(l.firstFrameMs);
        std::string scene = c.scene;
        table.add({"start-up to first presented frame, " + scene, spread(stats(st), "ms", 1),
                   spread(stats(bt), "ms", 1) + " bare window", ratio(stats(st), stats(bt)), "<= 1.5x"});
        table.add({"start-up to first presented frame, " + scene + ", no decoded pictures cached",
                   spread(stats(ct), "ms", 1), spread(stats(cbt), "ms", 1) + " bare window",
                   ratio(stats(ct), stats(cbt)), "-"});
        table.add({"start-up to first presented frame, " + scene + ", the driver's shader cache empty",
                   spread(stats(coldShaders), "ms", 1), spread(stats(coldShaderBares), "ms", 1) + " bare window",
                   ratio(stats(coldShaders), stats(coldShaderBares)), "-"});
        figures.set("startup_ratio_cold_cache_" + scene, stats(coldShaders).median / stats(coldShaderBares).median);
        figures.set("startup_ms_cold_cache_" + scene, stats(coldShaders).median);
        table.add({"peak resident memory to the first frame, " + scene, spread(stats(sm), "MB", 1),
                   spread(stats(bm), "MB", 1) + " bare window", ratio(stats(sm), stats(bm)), "<= 2x"});
        table.add({"pictures decoding while the window and context were made, " + scene +
                       " (count; decode ms before the context was ready)",
                   fmt("%.0f", stats(overlap).median) + "; " + spread(stats(overlapMs), "ms", 1), "-", "-", "> 0"});
        figures.set("startup_ratio_" + scene, stats(st).median / stats(bt).median);
        figures.set("startup_ms_" + scene, stats(st).median);
        figures.set("startup_ms_bare", stats(bt).median);
        figures.set("startup_ratio_uncached_" + scene, stats(ct).median / stats(cbt).median);
        figures.set("rss_ratio_first_frame_" + scene, stats(sm).median / stats(bm).median);
        figures.set("startup_decodes_before_context_" + scene, stats(overlap).median);
        breakdown_ += breakdownOf("start-up of " + scene, soothRuns) + "\n";
        bares.insert(bares.end(), bareRuns.begin(), bareRuns.end());

        addCourseMemory(table, figures, c, dir_, cache);
    }
    breakdown_ += breakdownOf("bare window", bares);
}

void StartupBench::printBreakdown() const { std::printf("\n%s", breakdown_.c_str()); }

}  // namespace bench
