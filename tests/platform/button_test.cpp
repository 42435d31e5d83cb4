// Buttons: a touch that begins and ends on a visible, uncovered button fires it once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "support/test_world.h"

using namespace platform;
using testing_support::TestWorld;
using testing_support::WorldOptions;

namespace {

// Offers one operation per button of the scene and notes which ones ran.
class Counter : public Component {
public:
    // Names in the order they fired, so a test can check order and repeats as well as which
    // buttons ran.
    std::vector<std::string> pressed;
    Counter() {
        // The lambda copies name, a pointer to a string literal, so it stays valid after the loop.
        // One operation per button lets a test tell which of them fired.
        for (const char* name : {"Go", "Hidden", "Locked", "Covered", "Nested", "Orb"})
            registerOperation(name, [this, name] { pressed.emplace_back(name); });
    }
    static void describe(FieldTable<Counter>&) {}
};

// Builds a fresh world for each call. The script is checked during construction, so a bad one
// throws from here before a frame has run.
std::unique_ptr<TestWorld> buttonWorld(const std::string& input) {
    ComponentRegistry registry = ComponentRegistry::withBuiltins();
    registry.addWith<Counter>("Counter", &Counter::describe);
    WorldOptions o;
    o.scene = SOOTH_TEST_DIR "/platform/scenes/buttons.json";
    o.registry = &registry;
    o.input = input;
    return std::make_unique<TestWorld>(o);
}

// An empty fired list means that the input must press nothing.
struct TapCase {
    const char* name;
    const char* input;
    std::vector<std::string> fired;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class Buttons : public ::testing::TestWithParam<TapCase> {};

TEST_P(Buttons, FireOnlyForATouchThatBeganAndEndedOnThem) {
    auto world = buttonWorld(GetParam().input);
    // Frame 30 lies well past the last scripted event, in frame 9, so a late or second firing
    // would be noticed too.
    world->runUntil(30);
    // A button fires when the touch ends, so the order follows the releases. With
    // "down@1:Go,tap@2:Orb,up@4" the orb's tap is over before the finger on Go lifts, which gives
    // Orb and then Go.
    EXPECT_EQ(world->get<Counter>("Counter").pressed, GetParam().fired);
}

// On the 1080x1920 screen "Go" is centred at 540,480 and the orb at 540,960.
INSTANTIATE_TEST_SUITE_P(
    Cases, Buttons,
    ::testing::Values(
        TapCase{"TapOnNamedButton", "tap@1:Go", {"Go"}}, TapCase{"TapAtItsPixel", "tap@1:540,480", {"Go"}},
        TapCase{"HeldAcrossFrames", "down@1:Go,up@9", {"Go"}},
        TapCase{"TwoTapsFireTwice", "tap@1:Go,tap@5:Go", {"Go", "Go"}},
        TapCase{"EndsOffTheButton", "down@1:Go,move@3:540,1800,up@5", {}},
        TapCase{"BeganOffTheButton", "down@1:540,1800,move@3:Go,up@5", {}}, TapCase{"HiddenButton", "tap@1:Hidden", {}},
        TapCase{"ButtonUnderAnInactiveParent", "tap@1:Nested", {}}, TapCase{"NotInteractable", "tap@1:Locked", {}},
        TapCase{"CoveredByALaterImage", "tap@1:Covered", {}},
        TapCase{"WorldObjectThroughItsProjection", "tap@1:Orb", {"Orb"}},
        TapCase{"TwoFingersEachOnItsOwnButton", "down@1:Go,tap@2:Orb,up@4", {"Orb", "Go"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonPress, AHiddenButtonFiresOnceShown) {
    auto world = buttonWorld("tap@1:Hidden,tap@5:Hidden");
    // By now the first tap has come and gone over the hidden button. A single entry at the end
    // shows that it was not saved up and fired once the button appeared.
    world->runUntil(3);
    world->object("Hidden").setActive(true);
    world->runUntil(10);
    EXPECT_EQ(world->get<Counter>("Counter").pressed, (std::vector<std::string>{"Hidden"}));
}

TEST(ButtonPress, AButtonHiddenWhileHeldDoesNotFire) {
    auto world = buttonWorld("down@1:Go,up@5");
    // Stops between the press in frame 1 and the release in frame 5. A touch that began on the
    // button is therefore not enough; the button must still be visible at the end.
    world->runUntil(3);
    world->object("Go").setActive(false);
    world->runUntil(10);
    EXPECT_TRUE(world->get<Counter>("Counter").pressed.empty());
}

TEST(ButtonPress, AScriptNamingAMissingObjectIsRejected) {
    try {
        // The first event is fine and the bad one is not due until frame 4, yet building the world
        // already fails: names are looked up for the whole script up front.
        buttonWorld("tap@1:Go,tap@4:Nowhere");
        // Reached only if nothing was thrown.
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "input script: 'tap@4:Nowhere': the scene has no object named 'Nowhere'");
    }
}

}  // namespace
