// Sooth's benchmarks: start-up, memory, allocations per frame, frame logic and store writes,
// each measured side by side with its baseline in one run and printed as a ratio.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/engine.h"
#include "platform/headless.h"
#include "platform/scene.h"
#include "register.h"
#include "sqlite_prefs.h"

using Clock = std::chrono::steady_clock;

namespace {

struct Stats {
    double median, low, high;
};

Stats stats(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

struct ProcessSample {
    double seconds;
    double peakMb;
};

ProcessSample runProcess(const std::vector<std::string>& argv) {
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        setenv("SOOTH_EXIT_AFTER_FIRST_FRAME", "1", 1);
        if (!getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "bench: %s failed\n", argv[0].c_str());
    return {seconds, usage.ru_maxrss / 1024.0};
}

struct Row {
    std::string what, value, baseline, ratio, goal;
};
std::vector<Row> rows;

std::string fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}
std::string spread(const Stats& s, const char* unit, double scale) {
    return fmt("%.1f", s.median * scale) + " " + unit + " (" + fmt("%.1f", s.low * scale) + "-" + fmt("%.1f", s.high * scale) + ")";
}

void startupAndMemory(const std::string& scene, const std::string& prefs) {
    std::vector<double> soothT, bareT, soothM, bareM;
    for (int i = 0; i < 7; ++i) {
        auto b = runProcess({BARE_BIN});
        auto s = runProcess({SOOTH_BIN, "--scene", scene, "--lang", "en", "--prefs", prefs});
        bareT.push_back(b.seconds), bareM.push_back(b.peakMb);
        soothT.push_back(s.seconds), soothM.push_back(s.peakMb);
    }
    Stats st = stats(soothT), bt = stats(bareT), sm = stats(soothM), bm = stats(bareM);
    rows.push_back({"start-up to first frame, " + scene, spread(st, "ms", 1000), spread(bt, "ms", 1000),
                    fmt("%.2fx", st.median / bt.median), "<= 1.5x"});
    rows.push_back({"peak resident memory, " + scene, spread(sm, "MB", 1), spread(bm, "MB", 1),
                    fmt("%.2fx", sm.median / bm.median), "<= 2x"});
}

// A headless engine running a screen through every phase with scripted touches.
struct Screen {
    platform::HeadlessBackend backend;
    platform::Engine engine;
    Screen(const std::string& scene, const std::string& script)
        : backend(1080, 1920, platform::parseInputScript(script)),
          engine(backend, platform::SqlitePreferences::inMemory(), options()) {
        platform::setDataRoot(SOOTH_DATA_DIR);
        auto registry = platform::ComponentRegistry::withBuiltins();
        registerAppComponents(registry);
        engine.loadScene(std::string(SOOTH_DATA_DIR) + "/scenes/" + scene + ".json", registry);
        engine.app().setKiller([] {});
    }
    static platform::EngineOptions options() {
        platform::EngineOptions o;
        o.dataRoot = SOOTH_DATA_DIR;
        o.settings = platform::Settings::load(std::string(SOOTH_DATA_DIR) + "/config/sooth.toml");
        o.seeded = true;
        o.seed = 3;
        o.fixedFps = 60;
        o.echoEvents = false;
        o.language = "en";
        o.adNever = true;
        o.today = platform::Date{2026, 12, 31};
        return o;
    }
};

const char* kBallScript = "tap@420";
const char* kStoryScript = "tap@20,tap@440:Sphere";

void allocationsPerFrame(const std::string& scene, const char* script) {
    Screen s(scene, script);
    for (int i = 0; i < 100; ++i) s.engine.step();
    alloc_counter::start();
    for (int i = 0; i < 2000; ++i) s.engine.step();
    double perFrame = alloc_counter::stop() / 2000.0;
    rows.push_back({"heap allocations per frame, " + scene + " (2,000 frames, every phase)", fmt("%.3f", perFrame), "0", "-", "0"});
}

void frameLogic(const std::string& scene, const char* script) {
    Screen s(scene, script);
    Screen bare("ball", "");
    // The baseline: the same engine with its scene but no scripted course, before start-up work.
    std::vector<double> t, b;
    for (int round = 0; round < 5; ++round) {
        auto t0 = Clock::now();
        for (int i = 0; i < 400; ++i) s.engine.step();
        t.push_back(std::chrono::duration<double>(Clock::now() - t0).count() / 400);
        auto t1 = Clock::now();
        for (int i = 0; i < 400; ++i) bare.engine.step();
        b.push_back(std::chrono::duration<double>(Clock::now() - t1).count() / 400);
    }
    Stats st = stats(t), bt = stats(b);
    rows.push_back({"frame logic, " + scene + " (2,000 frames through every phase)", spread(st, "us", 1e6),
                    spread(bt, "us", 1e6) + " idle ball", fmt("%.2fx", st.median / bt.median), "<< 16.7 ms"});
}

void storeWrites(const std::string& dir) {
    auto prefs = platform::SqlitePreferences::open(dir + "/bench.sqlite3", [](const std::string&) {});
    std::vector<double> p, f;
    for (int round = 0; round < 7; ++round) {
        auto t0 = Clock::now();
        for (int i = 0; i < 50; ++i) prefs->setString("Text", "round " + std::to_string(round * 100 + i));
        p.push_back(std::chrono::duration<double>(Clock::now() - t0).count() / 50);
        auto t1 = Clock::now();
        for (int i = 0; i < 50; ++i) {
            std::string path = dir + "/small.txt";
            int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            std::string text = "round " + std::to_string(i);
            if (write(fd, text.data(), text.size()) < 0) std::perror("write");
            fsync(fd);
            close(fd);
        }
        f.push_back(std::chrono::duration<double>(Clock::now() - t1).count() / 50);
    }
    Stats ps = stats(p), fs = stats(f);
    rows.push_back({"one durable store write", spread(ps, "us", 1e6), spread(fs, "us", 1e6) + " write+fsync",
                    fmt("%.2fx", ps.median / fs.median), "-"});
}

}  // namespace

int main() {
    std::string dir = std::filesystem::temp_directory_path() / ("sooth-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::fprintf(stderr, "bench: start-up and memory...\n");
    startupAndMemory("ball", dir + "/ball.sqlite3");
    startupAndMemory("story", dir + "/story.sqlite3");
    std::fprintf(stderr, "bench: allocations and frame logic...\n");
    allocationsPerFrame("ball", kBallScript);
    allocationsPerFrame("story", kStoryScript);
    frameLogic("ball", kBallScript);
    frameLogic("story", kStoryScript);
    std::fprintf(stderr, "bench: store...\n");
    storeWrites(dir);
    std::filesystem::remove_all(dir);

    std::printf("| measurement | sooth (median, range) | baseline | ratio | goal |\n|---|---|---|---|---|\n");
    for (auto& r : rows)
        std::printf("| %s | %s | %s | %s | %s |\n", r.what.c_str(), r.value.c_str(), r.baseline.c_str(), r.ratio.c_str(), r.goal.c_str());
    return 0;
}
