// The Story screen's whole course through its scene: seven phases, the sounds, the ad.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "common/catalogue.h"
#include "platform/effects.h"
#include "story_world.h"

namespace {

using namespace story_test;
using platform::Color;
using testing_support::TestWorld;

constexpr int kFirstTouch = 30;
constexpr int kSphereTouch = 600;  // the tap ends, and the button fires, one frame later
constexpr int kLastFrame = 2400;

struct Course {
    // First frame (after its updates) in which each phase's condition held.
    std::map<std::string, int> entered;
    bool partedBeforeReady = false;
};

float x(TestWorld& w, const std::string& name) { return w.object(name).transform().position().x; }

TEST(StoryCourse, RunsThroughTheSevenPhasesWithOrderedSoundsAndOneAd) {
    TestWorld w(
        storyScene("tap@" + std::to_string(kFirstTouch) + ",tap@" + std::to_string(kSphereTouch) + ":Sphere", 2.0));
    app::Story& s = story(w);
    auto& blur = w.get<platform::SpriteRenderer>("Blur");
    auto& space2 = w.get<platform::SpriteRenderer>("Space2");
    auto& exitImage = w.get<platform::UIImage>("Exit_Butt");
    platform::Transform& all = w.object("All").transform();

    Course c;
    auto enter = [&](const std::string& phase) {
        if (!c.entered.count(phase)) c.entered[phase] = w.frame();
    };
    float lastLeft = 0, lastRight = 0;
    while (w.frame() < kLastFrame) {
        w.step();
        if (!s.first_hide) enter("Prompt");
        if (s.first_hide && blur.color.a > 0.1f) enter("Overlay fade");
        if (blur.color.a <= 0.1f && !s.ready) enter("Parting");
        if (s.ready && !s.tapok) enter("Sphere prompt");
        if (s.tapok && all.localScale().x <= 4) enter("Growth");
        if (all.localScale().x > 4 && !s.off) enter("Reveal");

        // The covers only ever move apart; the sphere prompt shows exactly in its phase.
        EXPECT_LE(x(w, "Story1"), lastLeft);
        EXPECT_GE(x(w, "Story2"), lastRight);
        lastLeft = x(w, "Story1"), lastRight = x(w, "Story2");
        EXPECT_EQ(w.object("tap_G").activeSelf(), !s.first_hide) << "frame " << w.frame();
        EXPECT_EQ(w.object("tap_two").activeSelf(), s.ready && !s.tapok) << "frame " << w.frame();
        // Once the covers part, the ambient sparkles are off and Part never rests until the
        // sphere is touched; from scale 2 on the burst never rests.
        if (blur.color.a <= 0.1f) {
            EXPECT_FALSE(w.get<platform::ParticleSystem>("Part2").isPlaying());
            EXPECT_FALSE(w.get<platform::ParticleSystem>("Part4").isPlaying());
            if (!s.tapok) {
                EXPECT_TRUE(w.get<platform::ParticleSystem>("Part").isPlaying()) << "frame " << w.frame();
            }
        } else {
            EXPECT_TRUE(w.get<platform::ParticleSystem>("Part2").isPlaying());
        }
        if (all.localScale().x >= 2) {
            EXPECT_FALSE(w.get<platform::ParticleSystem>("Part").isPlaying());
            EXPECT_TRUE(w.get<platform::ParticleSystem>("Part3").isPlaying()) << "frame " << w.frame();
        }
    }

    // Each phase follows the one before.
    const char* order[] = {"Prompt", "Overlay fade", "Parting", "Sphere prompt", "Growth", "Reveal"};
    for (const char* phase : order) ASSERT_TRUE(c.entered.count(phase)) << phase << " never came";
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(c.entered[order[i - 1]], c.entered[order[i]]) << order[i - 1] << " before " << order[i];
    EXPECT_EQ(c.entered["Overlay fade"], kFirstTouch);
    EXPECT_EQ(c.entered["Growth"], kSphereTouch + 1);
    EXPECT_LT(c.entered["Sphere prompt"], kSphereTouch);

    // Both covers end exactly on their targets, three of their widths out.
    float width = w.object("Story2").transform().localScale().x;
    EXPECT_FLOAT_EQ(width, 1.875f);  // 5.625 visible units over a 3-unit picture
    EXPECT_EQ(x(w, "Story1"), -3 * w.object("Story1").transform().localScale().x);
    EXPECT_EQ(x(w, "Story2"), 3 * width);

    // The sounds: first touch, sphere, then the three reveal cues; none starts before the last ended.
    auto sounds = eventsOf(w, "audio.play");
    ASSERT_EQ(sounds.size(), 5u);
    const char* sources[] = {"audio3", "audio2", "audio3", "audio3", "audio3"};
    for (std::size_t i = 0; i < sounds.size(); ++i) EXPECT_EQ(sounds[i].detail, sources[i]) << "sound " << i;
    EXPECT_EQ(sounds[0].frame, kFirstTouch);
    EXPECT_EQ(sounds[1].frame, kSphereTouch + 1);
    for (std::size_t i = 1; i < sounds.size(); ++i) {
        double length = w.get<platform::AudioSource>(sounds[i - 1].detail).clip->length();
        EXPECT_GE(sounds[i].frame - sounds[i - 1].frame, std::ceil(length * 60)) << "sound " << i << " overlaps";
    }
    EXPECT_TRUE(s.pl2 && s.pl3 && s.pl4 && s.pl5 && s.pl6);

    // The sparkles were restarted while the covers waited, and the burst while the sphere was large.
    EXPECT_GE(eventsOf(w, "particles.play", "Part").size(), 2u);
    EXPECT_GE(eventsOf(w, "particles.play", "Part3").size(), 2u);
    EXPECT_FALSE(w.get<platform::ParticleSystem>("Part").isPlaying());

    // The ad: loaded at start-up, shown once, as soon as it had loaded (2 s).
    EXPECT_EQ(eventsOf(w, "ad.load").size(), 1u);
    auto shown = eventsOf(w, "ad.show");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].frame, 120);
    EXPECT_EQ(fields(w)["non"], 0);

    // Revealed: the background and all four elements opaque, or as near as the fades settle.
    EXPECT_NEAR(all.localScale().x, 5, 1e-3);
    for (float a : {space2.color.a, alpha(w, "DATE"), alpha(w, "Predsk"), alpha(w, "TOMORROW"), exitImage.color.a})
        EXPECT_NEAR(a, 1, 1e-3);
    EXPECT_EQ(w.text("DATE"), "Today 31.12.2026. On this day the stars say:");
    EXPECT_EQ(w.text("TOMORROW"), "For the next prediction, come tomorrow 01.01.2027");
    auto texts_en = app::loadCatalogue(platform::DataFolder(SOOTH_DATA_DIR), "catalogues/story/texts_en.txt", 30, 105);
    EXPECT_EQ(w.text("Predsk"), texts_en.at(std::size_t(w.engine().prefs().getInt("Index"))));

    // Done, or its settled state: nothing changes and nothing sounds any more.
    Color date = w.get<platform::UIText>("DATE").color, tomorrow = w.get<platform::UIText>("TOMORROW").color;
    w.runUntil(kLastFrame + 300);
    EXPECT_EQ(w.get<platform::UIText>("DATE").color, date);
    EXPECT_EQ(w.get<platform::UIText>("TOMORROW").color, tomorrow);
    EXPECT_EQ(eventsOf(w, "audio.play").size(), 5u);
    EXPECT_TRUE(s.first_hide && s.ready && s.tapok);
}

// B from the scene shows only until the first reveal pass resets it to white, unless the scene
// set off, which skips the reveal from the first frame on.
TEST(StoryCourse, TheScenesPulseColourLastsOnlyWithoutAReveal) {
    for (bool offFromTheScene : {false, true}) {
        SCOPED_TRACE(offFromTheScene ? "off set by the scene" : "off clear");
        TestWorld w(storyScene());
        app::Story& s = story(w);
        s.B = {1, 0, 0, 1};
        s.off = offFromTheScene;
        w.runUntil(30);  // 0.5 s: the pulse is half-way from A to B
        EXPECT_FLOAT_EQ(w.get<platform::UIText>("tap").color.g, offFromTheScene ? 0.5f : 1.0f);
        EXPECT_FLOAT_EQ(w.get<platform::UIText>("tap_two").color.a, 0.55f);
    }
}

// A come-back line that is already opaque latches the finish after one reveal pass: the
// rest of the reveal never runs, whatever happens later.
TEST(StoryCourse, AnOpaqueComeBackLineFinishesAtOnce) {
    TestWorld w(storyScene("tap@10,tap@600:Sphere"));
    w.get<platform::UIText>("TOMORROW").color = {1, 1, 1, 1};
    w.step();
    EXPECT_TRUE(story(w).off);
    w.runUntil(1500);
    EXPECT_TRUE(story(w).tapok);
    EXPECT_GT(w.object("All").transform().localScale().x, 4);
    EXPECT_EQ(w.get<platform::SpriteRenderer>("Space2").color.a, 0);
    EXPECT_EQ(alpha(w, "DATE"), 0);
    EXPECT_EQ(alpha(w, "Predsk"), 0);
    EXPECT_EQ(eventsOf(w, "audio.play", "audio3").size(), 1u);  // the first touch's only
}

}  // namespace
