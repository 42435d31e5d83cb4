// Time-sliced routines: where they run to at once, which frame a wait resumes in, and their end.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"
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
        if (services().time.frameCount() == startFrame) begin();
    }
    static void describe(FieldTable<Waiter>&) {}

private:
    void begin() {
        startRoutine("Sequence");
        steps.emplace_back("returned", frameNow());
    }
    Routine sequence() {
        steps.emplace_back("began", frameNow());
        co_await WaitForSeconds{first};
        steps.emplace_back("resumed", frameNow());
        if (second > 0) {
            co_await WaitForSeconds{second};
            steps.emplace_back("resumed again", frameNow());
        }
        steps.emplace_back("ended", frameNow());
    }
    int frameNow() const { return services().time.frameCount(); }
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
        RoutineCase{
            60, 1, 1, 2, {{"began", 1}, {"returned", 1}, {"resumed", 61}, {"resumed again", 181}, {"ended", 181}}},
        RoutineCase{30,
                    28,
                    3,
                    0.5,
                    {{"began", 28}, {"returned", 28}, {"resumed", 118}, {"resumed again", 133}, {"ended", 133}}}));

// Notes the frame of every resume of its routine, once a second from start, in a log that
// outlives it: a routine resumed after its component has gone would show there.
std::vector<int>& ticks() {
    static std::vector<int> t;
    return t;
}
class Ticker : public Component {
public:
    bool deactivateOnTick = false;
    Ticker() {
        registerRoutine("Ticking", [this] { return ticking(); });
    }
    void start() override { startRoutine("Ticking"); }
    static void describe(FieldTable<Ticker>&) {}

private:
    Routine ticking() {
        for (;;) {
            co_await WaitForSeconds{1};
            ticks().push_back(services().time.frameCount());
            if (deactivateOnTick) gameObject().setActive(false);
        }
    }
};

struct OwnerCase {
    const char* what;
    // Done after frame 30 has run.
    std::function<void(TestWorld&, const ComponentRegistry&)> act;
    std::vector<int> expected;
};
void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.what; }

class RoutineOwners : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(RoutineOwners, ARoutineEndsWithItsObjectButNotWithADisabledComponent) {
    const OwnerCase& c = GetParam();
    ticks().clear();
    ComponentRegistry registry = ComponentRegistry::withBuiltins();
    registry.addWith<Ticker>("Ticker", &Ticker::describe);
    registry.addWith<Waiter>("Waiter", &Waiter::describe);
    WorldOptions o;
    o.scene = SOOTH_TEST_DIR "/platform/scenes/routine_owners.json";
    o.registry = &registry;
    TestWorld world(o);
    world.runUntil(30);
    c.act(world, registry);
    world.runUntil(250);
    EXPECT_EQ(ticks(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RoutineOwners,
    ::testing::Values(
        OwnerCase{"left alone", [](TestWorld&, const ComponentRegistry&) {}, {60, 120, 180, 240}},
        OwnerCase{"its component disabled",
                  [](TestWorld& w, const ComponentRegistry&) { w.get<Ticker>("Ticker").setEnabled(false); },
                  {60, 120, 180, 240}},
        OwnerCase{"its object deactivated and activated again",
                  [](TestWorld& w, const ComponentRegistry&) {
                      w.object("Ticker").setActive(false);
                      w.object("Ticker").setActive(true);
                  },
                  {}},
        OwnerCase{"its parent deactivated",
                  [](TestWorld& w, const ComponentRegistry&) { w.object("Parent").setActive(false); },
                  {}},
        OwnerCase{"its object deactivated by the routine itself",
                  [](TestWorld& w, const ComponentRegistry&) { w.get<Ticker>("Ticker").deactivateOnTick = true; },
                  {60}},
        OwnerCase{"another scene loaded",
                  [](TestWorld& w, const ComponentRegistry& r) {
                      w.engine().loadScene(SOOTH_TEST_DIR "/platform/scenes/routine.json", r);
                  },
                  {}}),
    [](const ::testing::TestParamInfo<OwnerCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

}  // namespace
