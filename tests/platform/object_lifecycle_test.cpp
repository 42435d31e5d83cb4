// The order in which the engine calls components: construction, enable, start, update, late update.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"
#include "support/test_world.h"

using namespace platform;
using testing_support::TestWorld;
using testing_support::WorldOptions;

namespace {

// Every hook call of every probe, as "tag.hook" with the frame it came in (-1: at load).
struct Call {
    int frame;
    std::string what;
};
// Shared by the probes of a test and outliving the fixture, so Lifecycle clears it before loading
// a new world.
std::vector<Call>& trace() {
    static std::vector<Call> calls;
    return calls;
}

class Probe : public Component {
public:
    // Filled from the scene through describe() after construction, so it is still empty when the
    // constructor logs its call.
    std::string tag;
    // Runs inside this probe's update, for changes a component makes in the middle of a frame.
    std::function<void()> duringUpdate;

    // Frame -2 keeps constructions apart from the enables logged at load under -1, so callsIn(-1)
    // returns no constructions.
    Probe() { trace().push_back({-2, "construct"}); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        // Called after the update is noted, so whatever it triggers lands behind this probe's own
        // update in the trace. An empty function is skipped, as calling it would throw.
        if (duringUpdate) duringUpdate();
    }
    void lateUpdate() override { note("late"); }
    static void describe(FieldTable<Probe>& f) { f.tune("tag", &Probe::tag); }

private:
    void note(const char* hook) { trace().push_back({services().time.frameCount(), tag + "." + hook}); }
};

class Lifecycle : public ::testing::Test {
protected:
    Lifecycle() {
        // Must come before TestWorld is built: loading the scene already logs constructions and
        // enables.
        trace().clear();
        ComponentRegistry registry = ComponentRegistry::withBuiltins();
        registry.addWith<Probe>("Probe", &Probe::describe);
        WorldOptions o;
        o.scene = SOOTH_TEST_DIR "/platform/scenes/lifecycle.json";
        o.registry = &registry;
        world_ = std::make_unique<TestWorld>(o);
    }

    // The hook calls of one frame, in order.
    static std::vector<std::string> callsIn(int frame) {
        std::vector<std::string> out;
        for (const Call& c : trace())
            if (c.frame == frame) out.push_back(c.what);
        return out;
    }
    static int count(const std::string& what) {
        int n = 0;
        for (const Call& c : trace()) n += c.what == what;
        return n;
    }
    // Runs the next frame and returns its calls.
    std::vector<std::string> frame() {
        // The first step is frame 0. Calls caused between steps carry the number of the frame
        // already run, so an enable from setActive() before this step is absent from the returned
        // list.
        world_->step();
        return callsIn(world_->frame());
    }
    Probe& probe(const std::string& object) { return world_->get<Probe>(object); }
    GameObject& object(const std::string& name) { return world_->object(name); }

    std::unique_ptr<TestWorld> world_;
};

using Calls = std::vector<std::string>;

TEST_F(Lifecycle, LoadConstructsEverythingThenEnablesOnlyLiveComponents) {
    // Six probes are built, fields applied, and only then enabled: the tags are already set.
    ASSERT_EQ(trace().size(), 6u + 3u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(trace()[i].what, "construct");
    EXPECT_EQ(callsIn(-1), (Calls{"a.enable", "b.enable", "b1.enable"}));
}

TEST_F(Lifecycle, EachFrameRunsStartsThenAllUpdatesThenAllLateUpdates) {
    // Three passes over the probes in scene order, not one pass per probe; a parent such as b
    // comes before its child b1.
    EXPECT_EQ(frame(), (Calls{"a.start", "b.start", "b1.start", "a.update", "b.update", "b1.update", "a.late", "b.late",
                              "b1.late"}));
    EXPECT_EQ(frame(), (Calls{"a.update", "b.update", "b1.update", "a.late", "b.late", "b1.late"}));
    EXPECT_EQ(frame(), (Calls{"a.update", "b.update", "b1.update", "a.late", "b.late", "b1.late"}));
}

TEST_F(Lifecycle, AnInactiveObjectOrAChildOfOneIsNeverCalled) {
    for (int i = 0; i < 5; ++i) frame();
    // Three ways to be off: s sits on an inactive object, c under an inactive parent, and o is
    // itself disabled in the scene.
    for (const char* tag : {"s", "c", "o"})
        for (const char* hook : {".enable", ".start", ".update", ".late"})
            EXPECT_EQ(count(tag + std::string(hook)), 0) << tag << hook;
}

TEST_F(Lifecycle, ActivatingRunsOnEnableAtOnceAndStartBeforeTheFirstUpdate) {
    frame();
    object("Sleeper").setActive(true);
    EXPECT_EQ(trace().back().what, "s.enable");
    // s.start leads the frame, while s.update and s.late take the place that scene order gives
    // them.
    EXPECT_EQ(frame(), (Calls{"s.start", "a.update", "b.update", "b1.update", "s.update", "a.late", "b.late", "b1.late",
                              "s.late"}));
    frame();
    EXPECT_EQ(count("s.start"), 1);
    EXPECT_EQ(count("s.enable"), 1);
}

TEST_F(Lifecycle, ActivatingAParentEnablesItsActiveChildren) {
    frame();
    object("Parent").setActive(true);
    EXPECT_EQ(trace().back().what, "c.enable");
    Calls next = frame();
    EXPECT_EQ(next.front(), "c.start");
    EXPECT_EQ(count("c.update"), 1);
    // Toggling the parent again must re-enable c but not restart it: enable runs per activation,
    // start once per component.
    object("Parent").setActive(false);
    frame();
    EXPECT_EQ(count("c.update"), 1);
    object("Parent").setActive(true);
    EXPECT_EQ(count("c.enable"), 2);
    EXPECT_EQ(count("c.start"), 1);
}

TEST_F(Lifecycle, DisablingStopsUpdatesAndReEnablingRunsOnEnableAgain) {
    frame();
    probe("A").setEnabled(false);
    EXPECT_EQ(frame(), (Calls{"b.update", "b1.update", "b.late", "b1.late"}));
    EXPECT_EQ(frame(), (Calls{"b.update", "b1.update", "b.late", "b1.late"}));
    probe("A").setEnabled(true);
    EXPECT_EQ(trace().back().what, "a.enable");
    EXPECT_EQ(frame(), (Calls{"a.update", "b.update", "b1.update", "a.late", "b.late", "b1.late"}));
    EXPECT_EQ(count("a.start"), 1);
    EXPECT_EQ(count("a.enable"), 2);
}

TEST_F(Lifecycle, DeactivatingAnObjectStopsItsChildrenAndReactivatingEnablesBothAgain) {
    frame();
    object("B").setActive(false);
    EXPECT_EQ(frame(), (Calls{"a.update", "a.late"}));
    object("B").setActive(true);
    // No step has run since setActive(), so the enables carry the number of the last frame. b1
    // comes last because the parent is enabled before its child.
    EXPECT_EQ(callsIn(world_->frame()).back(), "b1.enable");
    EXPECT_EQ(count("b.enable"), 2);
    EXPECT_EQ(count("b1.enable"), 2);
    EXPECT_EQ(frame(), (Calls{"a.update", "b.update", "b1.update", "a.late", "b.late", "b1.late"}));
}

TEST_F(Lifecycle, AComponentDisabledInTheSceneStartsWhenFirstEnabled) {
    // Two frames pass first, which shows that start is tied to the first enabling and not to load.
    frame();
    frame();
    probe("Off").setEnabled(true);
    EXPECT_EQ(trace().back().what, "o.enable");
    Calls next = frame();
    EXPECT_EQ(next.front(), "o.start");
    EXPECT_EQ(count("o.update"), 1);
}

TEST_F(Lifecycle, EnablingOnAnInactiveObjectWaitsForTheObject) {
    // Takes the two switches apart: the object goes active while the component is off, which must
    // not enable it; turning the component on then does so at once.
    probe("Sleeper").setEnabled(false);
    object("Sleeper").setActive(true);
    EXPECT_EQ(count("s.enable"), 0);
    probe("Sleeper").setEnabled(true);
    EXPECT_EQ(count("s.enable"), 1);
    frame();
    EXPECT_EQ(count("s.start"), 1);
    EXPECT_EQ(count("s.update"), 1);
}

TEST_F(Lifecycle, AnObjectActivatedDuringUpdatesStartsInTheNextFrameBeforeItsUpdate) {
    // B activates the sleeper in frame 1, after the frame's starts have run.
    probe("B").duringUpdate = [this] {
        if (world_->frame() == 1) object("Sleeper").setActive(true);
    };
    frame();
    // s.enable falls in the middle of the updates, yet s gets neither update nor late update in
    // this frame, since its start has to come first.
    EXPECT_EQ(frame(), (Calls{"a.update", "b.update", "s.enable", "b1.update", "a.late", "b.late", "b1.late"}));
    EXPECT_EQ(frame(), (Calls{"s.start", "a.update", "b.update", "b1.update", "s.update", "a.late", "b.late", "b1.late",
                              "s.late"}));
}

TEST_F(Lifecycle, AComponentDisabledDuringUpdatesMissesThatFramesLateUpdate) {
    probe("A").duringUpdate = [this] {
        if (world_->frame() == 1) probe("B").setEnabled(false);
    };
    frame();
    // a updates before b, so b loses this frame's update as well as its late update. b1 runs on:
    // the component on B was disabled, not the object.
    EXPECT_EQ(frame(), (Calls{"a.update", "b1.update", "a.late", "b1.late"}));
}

}  // namespace
