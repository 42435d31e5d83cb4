// Sooth's benchmarks: start-up, memory, allocations per frame, frame logic, drawn frames and
// store writes, each measured side by side with its baseline in one run and printed as a ratio.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drawn_frames.h"
#include "figures.h"
#include "frame_logic.h"
#include "idle_cpu.h"
#include "pass_costs.h"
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
}  // namespace

int main(int argc, char** argv) {
    auto began = std::chrono::steady_clock::now();
    // --json FILE is ours; every other argument goes to Google Benchmark.
    std::string jsonFile;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sooth_bench: --json needs a file name\n");
                return 2;
            }
            jsonFile = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
    argc = int(rest.size()), argv = rest.data();
    std::string dir = std::filesystem::temp_directory_path() / ("sooth-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    bench::Table table;
    bench::Figures figures;
    std::string notes;

    if (getenv("H14_PASS_ONLY")) { std::printf("%s", bench::passCosts(figures).c_str()); return 0; }
    std::fprintf(stderr, "bench: start-up and memory...\n");
    bench::StartupBench startup(dir);
    startup.run(table, figures);
    std::fprintf(stderr, "bench: allocations and frame logic...\n");
    bench::allocationsPerFrame(table, figures, notes);
    bench::frameLogic(table, dir, argc, argv);
    std::fprintf(stderr, "bench: drawn frames...\n");
    std::string framesByPhase, renderer;
    bench::drawnFrames(table, figures, framesByPhase, renderer);
    std::fprintf(stderr, "bench: processor while revealed...\n");
    bench::idleCpu(table, figures);
    std::fprintf(stderr, "bench: store...\n");
    bench::storeWrites(table, dir);
    std::filesystem::remove_all(dir);

    table.print();
    startup.printBreakdown();
    std::printf("\n%s", framesByPhase.c_str());
    if (!notes.empty()) std::printf("\nFrames that allocated:\n%s", notes.c_str());
    std::printf("\nMachine: %d CPUs, %s; %s. The whole run took %.0f s.\n",
                int(sysconf(_SC_NPROCESSORS_ONLN)), cpuModel().c_str(), renderer.c_str(),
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
