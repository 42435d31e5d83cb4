// Sooth's benchmarks: start-up, memory, allocations per frame, frame logic, drawn frames and
// store writes, each measured side by side with its baseline in one run and printed as a ratio.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "drawn_frames.h"
#include "figures.h"
#include "frame_logic.h"
#include "history_growth.h"
#include "idle_cpu.h"
#include "onscreen_pictures.h"
#include "pass_costs.h"
#include "picture_cache_growth.h"
#include "reader_bridge.h"
#include "startup.h"
#include "stats.h"
#include "store_writes.h"

namespace {
// The processor's name as the kernel reports it.
std::string cpuModel() {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    return "unknown processor";
}

// --json FILE and --only PART are ours; every other argument goes to Google Benchmark.
struct Arguments {
    std::string jsonFile, only;
    std::vector<char*> rest;
};

// The arguments, or nothing after a line on standard error saying which is wrong.
std::optional<Arguments> readArguments(int argc, char** argv) {
    Arguments a;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sooth_bench: --json needs a file name\n");
                return std::nullopt;
            }
            a.jsonFile = argv[++i];
        } else if (std::strcmp(argv[i], "--only") == 0) {
            static const char* const kParts[] = {"startup", "cache", "logic",  "frames",
                                                 "passes",  "cpu",   "reader", "store"};
            if (i + 1 >= argc || std::find_if(std::begin(kParts), std::end(kParts), [&](const char* p) {
                                     return std::strcmp(p, argv[i + 1]) == 0;
                                 }) == std::end(kParts)) {
                std::fprintf(
                    stderr,
                    "sooth_bench: --only needs one of startup, cache, logic, frames, passes, cpu, reader, store\n");
                return std::nullopt;
            }
            a.only = argv[++i];
        } else {
            a.rest.push_back(argv[i]);
        }
    }
    return a;
}
}  // namespace

int main(int argc, char** argv) {
    // The bench's own child: one run of the window under a state of the reader bridge.
    if (argc == 3 && std::strcmp(argv[1], "--reader-frames") == 0) return bench::readerBridgeFrames(argv[2]);
    auto began = std::chrono::steady_clock::now();
    // Without a display the windows it opens, its own and its children's, are SDL's offscreen
    // ones, as ./dev bench sets them.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::optional<Arguments> args = readArguments(argc, argv);
    if (!args) return 2;
    const std::string& jsonFile = args->jsonFile;
    const std::string& only = args->only;
    argc = int(args->rest.size()), argv = args->rest.data();
    std::string dir = std::filesystem::temp_directory_path() / ("sooth-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    bench::Table table;
    bench::Figures figures;
    std::string notes;

    // One part alone, to try a change against it (--only); the whole run by default.
    auto runs = [&](const char* part) { return only.empty() || only == part; };
    bench::StartupBench startup(dir);
    if (runs("startup")) {
        std::fprintf(stderr, "bench: start-up and memory...\n");
        startup.run(table, figures);
        bench::onscreenPictures(table, figures);
    }
    if (runs("cache")) {
        std::fprintf(stderr, "bench: the picture cache over window sizes...\n");
        bench::pictureCacheGrowth(table, figures, dir);
    }
    if (runs("logic")) {
        std::fprintf(stderr, "bench: allocations and frame logic...\n");
        bench::allocationsPerFrame(table, figures, notes);
        bench::frameLogic(table, dir, argc, argv);
    }
    std::string framesByPhase, renderer, passes;
    if (runs("frames")) {
        std::fprintf(stderr, "bench: drawn frames...\n");
        bench::drawnFrames(table, figures, framesByPhase, renderer);
    }
    if (runs("passes")) {
        std::fprintf(stderr, "bench: what each part of a frame costs...\n");
        passes = bench::passCosts(figures);
    }
    if (runs("cpu")) {
        std::fprintf(stderr, "bench: processor while revealed...\n");
        bench::idleCpu(table, figures);
    }
    if (runs("reader")) {
        std::fprintf(stderr, "bench: window frames with the reader bridge idle...\n");
        bench::readerBridge(table, figures, dir);
    }
    if (runs("store")) {
        std::fprintf(stderr, "bench: store...\n");
        bench::storeWrites(table, dir);
        bench::historyGrowth(table, figures, dir);
    }
    std::filesystem::remove_all(dir);

    table.print();
    startup.printBreakdown();
    if (!framesByPhase.empty()) std::printf("\n%s", framesByPhase.c_str());
    if (!passes.empty()) std::printf("\n%s", passes.c_str());
    if (!notes.empty()) std::printf("\nFrames that allocated:\n%s", notes.c_str());
    std::printf("\nMachine: %d CPUs, %s; %s. The whole run took %.0f s.\n", int(sysconf(_SC_NPROCESSORS_ONLN)),
                cpuModel().c_str(), renderer.c_str(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    if (!jsonFile.empty()) {
        try {
            figures.write(jsonFile);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "sooth_bench: %s\n", e.what());
            return 1;
        }
    }
    return 0;
}
