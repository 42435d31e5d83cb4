// The Story screen's first touch, Space key, Back key and overlay fade, through its scene.
#include <gtest/gtest.h>

#include "platform/effects.h"
#include "story_world.h"

namespace {

using namespace story_test;
using testing_support::TestWorld;

float storyX(TestWorld& w, const std::string& name) { return w.object(name).transform().position().x; }

TEST(StoryInput, TwoTouchesBeginningInOneFrameCountAsOne) {
    TestWorld w(storyScene("tap@20,tap@20"));
    w.runUntil(20);
    ASSERT_EQ(w.engine().input().touchCount(), 2);
    EXPECT_TRUE(story(w).first_hide);
    EXPECT_TRUE(story(w).pl3);
    EXPECT_FALSE(w.object("tap_G").activeSelf());
    w.runUntil(200);
    EXPECT_EQ(eventsOf(w, "audio.play").size(), 1u);
}

TEST(StoryInput, SpaceBeforeAnyTouchActsAsTheFirstTouch) {
    TestWorld w(storyScene("key@20:space,tap@200,key@300:space"));
    w.runUntil(19);
    EXPECT_FALSE(story(w).first_hide);
    w.runUntil(20);
    EXPECT_TRUE(story(w).first_hide);
    EXPECT_FALSE(w.object("tap_G").activeSelf());
    auto sounds = eventsOf(w, "audio.play", "audio3");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].frame, 20);
    w.runUntil(400);
    EXPECT_EQ(eventsOf(w, "audio.play").size(), 1u);
}

// A touch that began while the ad covered the screen is first seen held, then moving: neither counts.
TEST(StoryInput, ATouchNeverSeenBeginningDoesNothing) {
    TestWorld w(storyScene("down@60,move@400:100,100,up@450,tap@500", 0.5));
    w.runUntil(60);
    ASSERT_TRUE(w.engine().ads().modalShown());
    w.runUntil(499);
    ASSERT_FALSE(w.engine().ads().modalShown());
    EXPECT_FALSE(story(w).first_hide);
    EXPECT_TRUE(w.object("tap_G").activeSelf());
    EXPECT_TRUE(eventsOf(w, "audio.play").empty());
    // A fresh touch still works.
    w.runUntil(500);
    EXPECT_TRUE(story(w).first_hide);
}

TEST(StoryInput, ABusySoundAtTheFirstTouchIsLostButTheTouchCounts) {
    TestWorld w(storyScene("tap@20"));
    w.runUntil(19);
    w.get<platform::AudioSource>("audio3").play();
    w.runUntil(20);
    app::Story& s = story(w);
    EXPECT_TRUE(s.first_hide);
    EXPECT_FALSE(s.pl3);
    EXPECT_FALSE(w.object("tap_G").activeSelf());
    // No second chance once the source is idle again.
    w.runUntil(400);
    EXPECT_FALSE(s.pl3);
    EXPECT_EQ(eventsOf(w, "audio.play", "audio3").size(), 1u);
}

// The fade's factor is the running time: after 100 s one frame takes the overlay to C, and the
// covers start moving in that same frame.
TEST(StoryInput, AFirstTouchAfterAHundredSecondsClearsTheOverlayInOneFrame) {
    TestWorld w(storyScene("tap@6010"));
    w.runUntil(6009);
    EXPECT_EQ(w.get<platform::SpriteRenderer>("Blur").color.a, 1);
    EXPECT_EQ(storyX(w, "Story2"), 0);
    w.runUntil(6010);
    EXPECT_EQ(w.get<platform::SpriteRenderer>("Blur").color, story(w).C);
    EXPECT_GT(storyX(w, "Story2"), 0);
    EXPECT_LT(storyX(w, "Story1"), 0);
    EXPECT_TRUE(w.get<platform::ParticleSystem>("Part").isPlaying());
}

TEST(StoryInput, AFaintOverlayStartsThePartingWithoutATouch) {
    TestWorld w(storyScene());
    w.get<platform::SpriteRenderer>("Blur").color.a = 0.1f;
    w.step();
    EXPECT_FALSE(story(w).first_hide);
    EXPECT_GT(storyX(w, "Story2"), 0);
    EXPECT_TRUE(w.get<platform::ParticleSystem>("Part").isPlaying());
    EXPECT_FALSE(w.get<platform::ParticleSystem>("Part2").isPlaying());
    EXPECT_FALSE(w.get<platform::ParticleSystem>("Part4").isPlaying());
    w.runUntil(400);
    EXPECT_TRUE(story(w).ready);
    EXPECT_TRUE(w.object("tap_two").activeSelf());
}

// The Back key ends the process in the frame it comes, before that frame's touch is seen;
// inside the editor it does nothing and the frame goes on.
TEST(StoryInput, BackKeyKillsOutsideTheEditorOnly) {
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "device");
        TestWorld w(storyScene("tap@50,key@50:escape", std::nullopt, editor));
        w.runUntil(100);
        EXPECT_EQ(w.engine().app().killed(), !editor);
        EXPECT_EQ(story(w).first_hide, editor);
        auto kills = eventsOf(w, "process.kill");
        EXPECT_EQ(kills.size(), editor ? 0u : 1u);
        if (!editor) {
            EXPECT_EQ(kills[0].frame, 50);
            EXPECT_EQ(w.frame(), 50);
        } else {
            EXPECT_EQ(w.frame(), 100);
        }
        EXPECT_FALSE(w.engine().app().quitRequested());
    }
}

}  // namespace
