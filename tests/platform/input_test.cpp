// Touch phases across frames, several fingers, cancels, keys of one frame and a blocked scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"

using namespace platform;

namespace {

using P = PointerEvent;
using Frame = std::vector<PointerEvent>;

// "id:Phase@x,y" for every touch of the frame, in order.
std::vector<std::string> seen(const Input& in) {
    // The phase's number is the index here, so the names must stand in the order of TouchPhase.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::vector<std::string> out;
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch& t = in.getTouch(i);
        // Positions are cut to whole numbers, which loses nothing as the cases use whole ones.
        out.push_back(std::to_string(t.fingerId) + ":" + names[int(t.phase)] + "@" + std::to_string(int(t.position.x)) +
                      "," + std::to_string(int(t.position.y)));
    }
    return out;
}

struct PhaseCase {
    // The name is also the last part of the test's name in gtest, so it must be unique and made of
    // letters, digits and underscores.
    const char* name;
    std::vector<Frame> frames;
    // One inner list for each entry of frames; an empty one means that no touch is reported in
    // that frame.
    std::vector<std::vector<std::string>> expected;  // per frame
};
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

class TouchPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(TouchPhases, FollowTheFingerFrameByFrame) {
    const PhaseCase& c = GetParam();
    // One Input lives through all frames of a case, because a touch's phase depends on what the
    // frames before it left.
    Input in;
    // Lists of different length would make the loop read past the end of expected, so the case
    // stops here.
    ASSERT_EQ(c.frames.size(), c.expected.size());
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
        // A frame without events still has to be begun: that is what turns Began into Stationary
        // and drops a touch that has ended.
        in.beginFrame(c.frames[f], {}, {});
        EXPECT_EQ(seen(in), c.expected[f]) << "frame " << f;
    }
}

// A finger that goes down and up between two frames is still seen twice: Began in the first frame,
// at its latest position (11,21 and not 10,20), and Ended in the next. A cancel is put off in the
// same way. Touches are listed by when they began and not by id, so 7 comes before 2; once 7 has
// ended, 2 moves up to the front and the new finger 9 goes behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchPhases,
    ::testing::Values(
        PhaseCase{"BeganStationaryMovedEnded",
                  {{{P::Down, 0, {10, 20}}}, {}, {{P::Move, 0, {15, 25}}}, {}, {{P::Up, 0, {16, 26}}}, {}},
                  {{"0:Began@10,20"},
                   {"0:Stationary@10,20"},
                   {"0:Moved@15,25"},
                   {"0:Stationary@15,25"},
                   {"0:Ended@16,26"},
                   {}}},
        PhaseCase{"DownAndUpBetweenTwoFrames",
                  {{{P::Down, 3, {10, 20}}, {P::Up, 3, {11, 21}}}, {}, {}},
                  {{"3:Began@11,21"}, {"3:Ended@11,21"}, {}}},
        PhaseCase{"DownMoveUpBetweenTwoFrames",
                  {{{P::Down, 1, {10, 20}}, {P::Move, 1, {30, 40}}, {P::Up, 1, {50, 60}}}, {}},
                  {{"1:Began@50,60"}, {"1:Ended@50,60"}}},
        PhaseCase{"SeveralFingersInTheOrderTheyBegan",
                  {{{P::Down, 7, {1, 1}}},
                   {{P::Down, 2, {2, 2}}, {P::Move, 7, {3, 3}}},
                   {{P::Up, 7, {3, 3}}},
                   {{P::Down, 9, {4, 4}}},
                   {{P::Up, 2, {2, 2}}, {P::Up, 9, {4, 4}}},
                   {}},
                  {{"7:Began@1,1"},
                   {"7:Moved@3,3", "2:Began@2,2"},
                   {"7:Ended@3,3", "2:Stationary@2,2"},
                   {"2:Stationary@2,2", "9:Began@4,4"},
                   {"2:Ended@2,2", "9:Ended@4,4"},
                   {}}},
        PhaseCase{"Cancel",
                  {{{P::Down, 0, {5, 5}}}, {{P::Cancel, 0, {6, 6}}}, {}},
                  {{"0:Began@5,5"}, {"0:Canceled@6,6"}, {}}},
        PhaseCase{"CancelBetweenTwoFramesStaysACancel",
                  {{{P::Down, 0, {5, 5}}, {P::Cancel, 0, {6, 6}}}, {}, {}},
                  {{"0:Began@6,6"}, {"0:Canceled@6,6"}, {}}},
        PhaseCase{"MovesAndEndsOfUnknownFingersAreIgnored",
                  {{{P::Move, 4, {1, 1}}, {P::Up, 5, {1, 1}}, {P::Cancel, 6, {1, 1}}}, {{P::Down, 4, {2, 2}}}},
                  {{}, {"4:Began@2,2"}}},
        PhaseCase{"TheSameFingerCanTouchAgainAfterItsEnd",
                  {{{P::Down, 0, {1, 1}}}, {{P::Up, 0, {1, 1}}}, {{P::Down, 0, {8, 8}}}},
                  {{"0:Began@1,1"}, {"0:Ended@1,1"}, {"0:Began@8,8"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Keys, GoDownForOneFrameOnly) {
    Input in;
    in.beginFrame({}, {key_code::Escape}, {});
    // Plain numbers are used on purpose in these checks: they pin Escape to 27 and Space to 32,
    // whatever the constants are called.
    EXPECT_TRUE(in.getKeyDown(27));
    EXPECT_FALSE(in.getKeyDown(32));
    // Keys pressed with a modifier come in a list of their own, so C here answers
    // getKeyDownModified and not getKeyDown.
    in.beginFrame({}, {key_code::Space}, {key_code::C});
    EXPECT_FALSE(in.getKeyDown(27));
    EXPECT_TRUE(in.getKeyDown(32));
    EXPECT_TRUE(in.getKeyDownModified('c'));
    EXPECT_FALSE(in.getKeyDown('c'));
    // Nothing has to release a key: the next frame replaces both lists, and an empty one clears
    // them.
    in.beginFrame({}, {}, {});
    EXPECT_FALSE(in.getKeyDown(32));
    EXPECT_FALSE(in.getKeyDownModified('c'));
}

TEST(Keys, ABlockedOrConsumedFrameShowsTheSceneNoInput) {
    Input in;
    bool modal = true;
    // The blocker captures modal by reference, so changing the variable below is enough to lift
    // the block.
    in.setBlocker([&] { return modal; });
    in.beginFrame({{P::Down, 0, {1, 1}}}, {key_code::Escape}, {key_code::C});
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.getKeyDown(key_code::Escape));
    EXPECT_FALSE(in.getKeyDownModified(key_code::C));
    // The overlay itself still sees everything.
    EXPECT_EQ(in.rawTouches().size(), 1u);
    // Raw calls pass by the blocker; without them an overlay could not see the Back key meant to
    // close it.
    EXPECT_TRUE(in.rawKeyDown(key_code::Escape));

    modal = false;
    in.beginFrame({}, {key_code::Space}, {});
    // No pointer event came with this frame. The touch is finger 0, which went down while blocked
    // and has not lifted, so blocking hides touches without forgetting them.
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_TRUE(in.getKeyDown(key_code::Space));
    // Consuming works on a frame already begun: the key seen just above is gone for whoever asks
    // later in the same frame.
    in.consumeFrame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.getKeyDown(key_code::Space));
    // Consuming lasts for one frame.
    in.beginFrame({}, {key_code::Space}, {});
    // Unlike the blocker, which lasts as long as its function returns true, consumeFrame has to be
    // called again for each frame to be hidden.
    EXPECT_TRUE(in.getKeyDown(key_code::Space));
}

}  // namespace
