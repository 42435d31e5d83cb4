// The world's scale in the window, from what its recent frames cost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdl/dynamic_resolution.h"

using platform::sdl::DynamicResolution;

namespace {

constexpr double kFrameMs = 1000.0 / 60;

// Frames one after another, each at the same cost.
struct Frames {
    int count;
    double costMs;
};

}  // namespace

TEST(DynamicResolution, StepsDownWhenFramesWouldMissAndBackWhenTheLargerSizeFits) {
    const int n = int(DynamicResolution::kFrames);
    struct Case {
        const char* name;
        std::vector<Frames> runs;
        float scale;
        int lines;  // of --verbose, one a change
    };
    const std::vector<Case> cases = {
        {"cheap frames", {{3 * n, 6}}, 1, 0},
        {"slow frames, fewer than a decision takes", {{n - 1, 25}}, 1, 0},
        {"slow frames", {{n, 25}}, 0.75f, 1},
        {"a few slow frames among cheap ones", {{n / 3, 40}, {n, 5}}, 1, 0},
        {"still slow at the smaller size", {{n, 25}, {n, 20}}, 0.5f, 2},
        {"no lower step", {{n, 25}, {n, 20}, {n, 20}}, 0.5f, 2},
        {"cheap again: back", {{n, 25}, {n, 5}}, 1, 2},
        // 9 ms at 75 % is 16 ms at the full size: it would only just fit.
        {"only just cheap enough: stays", {{n, 25}, {n, 9}}, 0.75f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DynamicResolution resolution(kFrameMs);
        int lines = 0;
        for (const Frames& run : c.runs)
            for (int i = 0; i < run.count; ++i) {
                std::string line = resolution.drawn(run.costMs);
                if (line.empty()) continue;
                ++lines;
                EXPECT_EQ(line.rfind("drawing: the world at ", 0), 0u) << line;
                EXPECT_NE(line.find("a frame has 16.7 ms"), std::string::npos) << line;
            }
        EXPECT_EQ(resolution.scale(), c.scale);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(DynamicResolution, SaysTheNewScaleAndTheCostThatMovedIt) {
    DynamicResolution resolution(kFrameMs);
    std::string line;
    for (std::size_t i = 0; i < DynamicResolution::kFrames && line.empty(); ++i) line = resolution.drawn(21.25);
    EXPECT_EQ(line,
              "drawing: the world at 75 % of the stage's size: the last 30 frames took 21.2 ms (median) at the "
              "stage's full size, a frame has 16.7 ms");
}
