// The sphere's button (TaskOnClick) and the exit button (TaskOnExit), touched through the scene.
#include <gtest/gtest.h>

#include "platform/effects.h"
#include "story_world.h"

namespace {

using namespace story_test;
using testing_support::TestWorld;

// The first touch at frame 30 parts the covers well before frame 500 (about frame 390).
const std::string kFirstTouch = "tap@30,";

TEST(StoryButtons, TheSphereBeforeReadyIsIgnored) {
    TestWorld w(storyScene(kFirstTouch + "tap@100:Sphere"));
    w.runUntil(101);
    app::Story& s = story(w);
    ASSERT_EQ(eventsOf(w, "button.click", "Sphere").size(), 1u);
    EXPECT_FALSE(s.ready);
    EXPECT_FALSE(s.tapok);
    EXPECT_FALSE(s.pl2);
    EXPECT_TRUE(eventsOf(w, "audio.play", "audio2").empty());
    // The frame loop goes on waiting: the prompt still comes, and the sphere does not grow.
    w.runUntil(499);
    EXPECT_TRUE(s.ready);
    EXPECT_TRUE(w.object("tap_two").activeSelf());
    EXPECT_EQ(w.object("All").transform().localScale().x, 1);
}

TEST(StoryButtons, ASecondTouchOfTheSphereChangesNothing) {
    TestWorld w(storyScene(kFirstTouch + "tap@500:Sphere,tap@700:Sphere"));
    w.runUntil(499);
    ASSERT_TRUE(story(w).ready);
    w.runUntil(501);
    app::Story& s = story(w);
    EXPECT_TRUE(s.tapok);
    EXPECT_TRUE(s.pl2);
    EXPECT_FALSE(w.object("tap_two").activeSelf());
    w.runUntil(900);
    EXPECT_EQ(eventsOf(w, "button.click", "Sphere").size(), 2u);
    EXPECT_TRUE(s.tapok);
    EXPECT_EQ(eventsOf(w, "audio.play", "audio2").size(), 1u);
    // ready keeps being set, but the prompt never comes back.
    EXPECT_TRUE(s.ready);
    EXPECT_FALSE(w.object("tap_two").activeSelf());
}

TEST(StoryButtons, ABusySphereSoundIsSkippedUntilALaterTouch) {
    TestWorld w(storyScene(kFirstTouch + "tap@500:Sphere,tap@700:Sphere"));
    w.runUntil(499);
    w.get<platform::AudioSource>("audio2").play();
    w.runUntil(501);
    app::Story& s = story(w);
    EXPECT_TRUE(s.tapok);
    EXPECT_FALSE(w.object("tap_two").activeSelf());
    EXPECT_FALSE(s.pl2);
    EXPECT_EQ(eventsOf(w, "audio.play", "audio2").size(), 1u);  // only the test's own
    w.runUntil(701);
    EXPECT_TRUE(s.pl2);
    auto sounds = eventsOf(w, "audio.play", "audio2");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1].frame, 701);
}

// The exit button works in every phase, here before anything was revealed (it is still transparent).
TEST(StoryButtons, ExitKillsTheProcessOutsideTheEditorOnly) {
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "device");
        TestWorld w(storyScene("tap@10:Exit_Butt", std::nullopt, editor));
        w.runUntil(60);
        EXPECT_EQ(eventsOf(w, "button.click", "Exit_Butt").size(), 1u);
        EXPECT_EQ(w.engine().app().killed(), !editor);
        EXPECT_EQ(eventsOf(w, "process.kill").size(), editor ? 0u : 1u);
        EXPECT_FALSE(w.engine().app().quitRequested());
        EXPECT_EQ(w.frame(), editor ? 60 : 11);
    }
}

}  // namespace
