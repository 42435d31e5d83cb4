// Ctrl+C copies the day's three lines only once the user can read them.
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

struct CopyCase {
    const char* scene;
    const char* input;
    int frames;
    bool copies;
};

class CopyPredictionTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyPredictionTest, CopiesTheRevealedLinesOnly) {
    const CopyCase& c = GetParam();
    testing_support::WorldOptions o;
    o.scene = c.scene;
    o.input = c.input;
    testing_support::TestWorld world(o);
    world.runUntil(c.frames);
    const auto& events = world.engine().events().events();
    auto copy = std::find_if(events.begin(), events.end(), [](auto& e) { return e.kind == "clipboard.copy"; });
    ASSERT_EQ(copy != events.end(), c.copies);
    if (!c.copies) return;
    std::string expected = "Today 31.12.2026. On this day the stars say:\n";
    EXPECT_EQ(copy->detail.rfind(expected, 0), 0u) << copy->detail;
    EXPECT_NE(copy->detail.find("\nFor the next prediction, come tomorrow 01.01.2027"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Screens, CopyPredictionTest,
                         ::testing::Values(CopyCase{"ball", "key@100:ctrl+c", 110, false},
                                           CopyCase{"ball", "tap@450,key@690:ctrl+c", 700, true},
                                           CopyCase{"ball", "tap@450,key@690:space", 700, false},
                                           CopyCase{"story", "key@100:ctrl+c", 110, false},
                                           CopyCase{"story", "tap@20,tap@440:Sphere,key@1090:ctrl+c", 1100, true}));

}  // namespace
