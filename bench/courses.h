// The courses the in-process benchmarks run: each screen from its start through every phase, as
// a user coming back the next day sees it (first view of the day, then the rating window).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace bench {

// Frames [from, to) of a course that stay in one phase of the screen.
struct Phase {
    const char* name;
    int from, to;
};

struct Course {
    const char* scene;
    const char* script;  // the user's touches
    int frames;          // the whole course
    std::vector<Phase> phases;
};

const std::vector<Course>& courses();

// A headless world of the course's screen on a store that already holds the previous day.
class CourseWorld {
public:
    CourseWorld(const Course& course, int width, int height);
    platform::Engine& engine() { return world_->engine(); }
    int frame() const { return world_->frame(); }
    void runUntil(int frame) { world_->runUntil(frame); }

private:
    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::TestWorld> world_;
};

}  // namespace bench
