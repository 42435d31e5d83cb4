// Time-sliced routines: where they run to at once, which frame a wait resumes in, and their end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

using namespace platform;
using testing_support::TestWorld;
using testing_support::WorldOptions;

namespace {

// Starts its routine in start() (startFrame -1) or in the update of startFrame; the routine
// waits `first`, then `second` seconds, noting the frame of each step.
class Waiter : public Component {
public:
    int startFrame = -1;
    double first = 3, second = 0;
    std::vector<std::pair<std::string, int>> steps;

    Waiter() {
        registerRoutine("Sequence", [this] { return sequence(); });
    }
    void start() override {
        if (startFrame < 0) begin();
    }
    void update() override {
        if (engine().time().frameCount() == startFrame) begin();
    }
    static void describe(FieldTable<Waiter>&) {}

private:
    void begin() {
        startRoutine("Sequence");
        steps.push_back({"returned", frameNow()});
    }
    Routine sequence() {
        steps.push_back({"began", frameNow()});
        co_await WaitForSeconds{first};
        steps.push_back({"resumed", frameNow()});
        if (second > 0) {
            co_await WaitForSeconds{second};
            steps.push_back({"resumed again", frameNow()});
        }
        steps.push_back({"ended", frameNow()});
    }
    int frameNow() const { return engine().time().frameCount(); }
};

using Steps = std::vector<std::pair<std::string, int>>;

struct RoutineCase {
    double fps;
    int startFrame;
    double first, second;
    Steps expected;
};
void PrintTo(const RoutineCase& c, std::ostream* os) {
    *os << "start in frame " << c.startFrame << " at " << c.fps << " fps, waits " << c.first << " and " << c.second;
}

class Routines : public ::testing::TestWithParam<RoutineCase> {};

TEST_P(Routines, ResumeInTheFirstFrameWhoseTimeIsTheWaitLater) {
    const RoutineCase& c = GetParam();
    ComponentRegistry registry = ComponentRegistry::withBuiltins();
    registry.addWith<Waiter>("Waiter", &Waiter::describe);
    WorldOptions o;
    o.scene = SOOTH_TEST_DIR "/platform/scenes/routine.json";
    o.registry = &registry;
    o.fps = c.fps;
    TestWorld world(o);
    Waiter& w = world.get<Waiter>("Waiter");
    w.startFrame = c.startFrame;
    w.first = c.first;
    w.second = c.second;
    // Well past the last step, so that a routine resumed after its end would show.
    world.runUntil(c.expected.back().second + 120);
    EXPECT_EQ(w.steps, c.expected);
}

// A start in frame k at f frames per second resumes in frame k + wait * f, also for start
// times whose sum with the wait does not come out exact in binary.
INSTANTIATE_TEST_SUITE_P(
    Waits, Routines,
    ::testing::Values(
        RoutineCase{60, -1, 3, 0, {{"began", 0}, {"returned", 0}, {"resumed", 180}, {"ended", 180}}},
        RoutineCase{30, -1, 3, 0, {{"began", 0}, {"returned", 0}, {"resumed", 90}, {"ended", 90}}},
        RoutineCase{30, 13, 3, 0, {{"began", 13}, {"returned", 13}, {"resumed", 103}, {"ended", 103}}},
        RoutineCase{60, 1, 1, 2, {{"began", 1}, {"returned", 1}, {"resumed", 61}, {"resumed again", 181}, {"ended", 181}}},
        RoutineCase{30, 28, 3, 0.5, {{"began", 28}, {"returned", 28}, {"resumed", 118}, {"resumed again", 133}, {"ended", 133}}}));

}  // namespace
