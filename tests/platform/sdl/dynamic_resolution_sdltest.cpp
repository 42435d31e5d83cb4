// The world's scale in the window, from what its recent frames cost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdl/dynamic_resolution.h"

using platform::sdl::DynamicResolution;

namespace {

// A frame's budget at 60 Hz, about 16.7 ms: of the costs below, 17 misses it and 16 only just
// fits.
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
    // A decision goes by the median of n = 30 frames: 10 at 40 ms with 20 at 5 ms give 5, so
    // nothing changes. A smaller size is judged against the cost before it: 20 ms after 25 saved a
    // fifth, and the scale drops again to 0.5; 24 after 25 saved only 4 %, and it returns to 1.
    // With 15 after 25, the ratio is 0.6, so 8 ms means about 13 at full size, too near the budget
    // to go back.
    const std::vector<Case> cases = {
        {"cheap frames", {{3 * n, 6}}, 1, 0},
        {"slow frames, fewer than a decision takes", {{n - 1, 25}}, 1, 0},
        {"slow frames", {{n, 25}}, 0.75f, 1},
        {"a few slow frames among cheap ones", {{n / 3, 40}, {n, 5}}, 1, 0},
        {"still slow at the smaller size", {{n, 25}, {n, 20}}, 0.5f, 2},
        {"no lower step", {{n, 25}, {n, 20}, {2 * n, 17}}, 0.5f, 2},
        // 15 ms at 75 % saved 40 %: 5 ms there is about 8 ms at the full size.
        {"cheap again: back", {{n, 25}, {n, 15}, {n, 5}}, 1, 2},
        {"only just cheap enough: stays", {{n, 25}, {n, 15}, {n, 8}}, 0.75f, 1},
        {"a smaller size that saves too little: back, and stays", {{n, 25}, {n, 24}, {2 * n, 25}}, 1, 2},
        {"frames only just fitting between: no new try", {{n, 25}, {n, 24}, {n, 16}, {n, 25}}, 1, 2},
        {"a cheap phase between: a new try", {{n, 25}, {n, 24}, {n, 10}, {n, 25}}, 0.75f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, since what an earlier try saved affects later decisions.
        DynamicResolution resolution(kFrameMs);
        int lines = 0;
        for (const Frames& run : c.runs)
            for (int i = 0; i < run.count; ++i) {
                std::string line = resolution.drawn(run.costMs);
                if (line.empty()) continue;
                ++lines;
                EXPECT_EQ(line.rfind("drawing: the world at ", 0), 0u) << line;
            }
        EXPECT_EQ(resolution.scale(), c.scale);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(DynamicResolution, SaysTheNewScaleAndTheCostThatMovedIt) {
    DynamicResolution resolution(kFrameMs);
    std::vector<std::string> lines;
    for (double cost : {21.25, 20.5}) {
        std::string line;
        // Each cost lasts one decision's worth of frames, so each round should give one line;
        // without it an empty string is stored and the comparison below fails.
        for (std::size_t i = 0; i < DynamicResolution::kFrames; ++i)
            if (std::string l = resolution.drawn(cost); !l.empty()) line = l;
        lines.push_back(line);
    }
    // 21.25 is exact in binary and so a true tie at one decimal; the expected 21.2 is that tie
    // rounded to the even digit.
    EXPECT_EQ(lines[0],
              "drawing: the world at 75 % of the stage's size: the last 30 frames took 21.2 ms (median) at the "
              "stage's full size, a frame has 16.7 ms");
    EXPECT_EQ(lines[1],
              "drawing: the world at the stage's full size: the last 30 frames took 20.5 ms (median) at 75 % of the "
              "stage's size, against 21.2 ms at the stage's full size: the smaller size saves too little");
}
