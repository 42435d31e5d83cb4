// A person who resizes the window starts at a new size each time; every size reduces the
// pictures by its own factor, so the cache would grow with each without its limit.
#include "picture_cache_growth.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/screens.h"
#include "platform/settings.h"
#include "support/process_runner.h"
#include "support/sooth_runs.h"

namespace bench {

namespace {

// At least 2, since windowSizes() divides by kSizes - 1. The figure's name and the table's text
// below spell out 13 and the end sizes, so they change together with these constants.
constexpr int kSizes = 13;
constexpr int kFirstWidth = 360, kLastWidth = 1200;

// Sums the lengths of the regular files at any depth. A folder that does not exist sets ec at
// once, so the loop never runs and the result is 0.
double folderMegabytes(const std::string& folder) {
    std::uintmax_t bytes = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) bytes += it->file_size(ec);
    return double(bytes) / (1024.0 * 1024.0);
}

// The sizes evenly spread in width, portrait 9:16 as the window opens by default.
std::vector<std::string> windowSizes() {
    std::vector<std::string> sizes;
    for (int i = 0; i < kSizes; ++i) {
        // Multiplied before the division, so that the last width lands on kLastWidth exactly. The
        // step is 840 / 12 = 70: i = 0 gives 360x640, i = 1 gives 430x764 (764.4 cut down), i = 12
        // gives 1200x2133.
        int width = kFirstWidth + (kLastWidth - kFirstWidth) * i / (kSizes - 1);
        sizes.push_back(std::to_string(width) + "x" + std::to_string(width * 16 / 9));
    }
    return sizes;
}

}  // namespace

void pictureCacheGrowth(Table& table, Figures& figures, const std::string& workDir) {
    const std::string cacheHome = workDir + "/cache-growth";
    // The growth is counted from nothing, so files left in the folder would enter the first
    // figure.
    std::filesystem::remove_all(cacheHome);
    const double limit = platform::Settings::load(std::string(SOOTH_DATA_DIR) + "/config/sooth.toml",
                                                  platform::installedScreens(SOOTH_DATA_DIR), SOOTH_DATA_DIR)
                             .pictureCacheMegabytes;
    std::vector<std::string> env = testing_support::windowEnvironment();
    // Every launch shares this one folder, so what one size leaves there is still present for the
    // next.
    env.push_back("XDG_CACHE_HOME=" + cacheHome);
    double afterFirst = 0;
    int sizesDone = 0;
    for (const std::string& size : windowSizes()) {
        for (const char* scene : {"ball", "story"}) {
            testing_support::Outcome o = testing_support::runSooth(
                {"--scene", scene, "--lang", "en", "--size", size, "--prefs", workDir + "/cache-growth.sqlite3"},
                testing_support::harnessBin(), 60, env);
            // A failed launch is only reported. The remaining sizes still run and the figures
            // count whatever was written.
            if (!(o.exited && o.status == 0))
                std::fprintf(stderr, "bench: %s at %s failed: %s\n", scene, size.c_str(), o.describe().c_str());
        }
        // Taken once both screens have run at the first size, which makes it comparable with
        // afterAll.
        if (++sizesDone == 1) afterFirst = folderMegabytes(cacheHome + "/sooth");
    }
    const double afterAll = folderMegabytes(cacheHome + "/sooth");
    figures.set("picture_cache_mb_first_size", afterFirst);
    figures.set("picture_cache_mb_after_13_sizes", afterAll);
    figures.set("picture_cache_limit_mb", limit);
    table.add(
        {"decoded-picture cache on disk after both screens started at 1 and at 13 window sizes (360x640 to "
         "1200x2133)",
         fmt("%.1f MB", afterFirst) + " / " + fmt("%.1f MB", afterAll), fmt("%.0f MB", limit) + " limit", "-",
         "<= the limit"});
    std::filesystem::remove_all(cacheHome);
}

}  // namespace bench
