// Each cheaper way of drawing against its plain form in the same build, through every phase of
// both screens: the baked glass noise against the noise computed per pixel, star layers sampled
// without their smaller levels where they are magnified against sampling them always, the sparse
// star layers added apart where they hold light against sampling them everywhere, pictures
// uploaded with only the levels their draws read against every level, pictures cut to their
// visible part, opaque ones and plain colours at full alpha drawn without blending, what an
// opaque sprite, picture or plain colour (the house ad's page) hides left out against drawing
// everything whole, large pictures drawn as the runs of their texture that show anything against
// their whole quads, frames the idle skip leaves undrawn against drawing them, frames that
// draw again only what changed against drawing them whole, and the world drawn at fewer pixels
// against full resolution. Also the scene's pictures all asked for by the first frame, so that no
// later frame waits for a decode, but not another language's logo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "frame_probe.h"
#include "gl/texture_runs.h"
#include "platform/assets.h"

using namespace sdl_testing;
using testing_support::TempDir;
using testing_support::TestWorld;
using testing_support::WorldOptions;

namespace {

constexpr int kW = 270, kH = 480;
// Frames drawn one after another before each phase's frame is compared: what changes between
// steps is drawn again, the rest kept from the frame before.
constexpr int kLeadIn = 3;

// Each screen's course as a user coming back the next day sees it, with the house ad from
// 2 seconds; frames: one inside each phase (splash, ad, logo, approach, waiting, reveal with
// the rating window, revealed; the Story's touches, covers, sphere and cascade).
struct Course {
    const char* scene;
    const char* input;
    int frames;
    std::vector<int> phases;
    // The phase also drawn with the world at fewer pixels, or none (-1): the Ball's dearest, the
    // rating window over the revealed ball.
    int reducedPhase;
};
const Course kCourses[] = {
    {"ball", "tap@600", 2000, {60, 150, 230, 330, 500, 620, 650, 800, 1500}, 650},
    {"story", "tap@450,tap@900:Sphere", 2000, {60, 300, 470, 600, 800, 950, 1200, 1500, 1900}, -1},
};
// A slow machine's first step down.
constexpr float kReducedScale = 0.75f;

// A world of the course on a store that already holds yesterday, so the rating window comes.
std::unique_ptr<TestWorld> courseWorld(const Course& c, const TempDir& dir, const std::string& lang = "en",
                                       int width = kW, int height = kH) {
    WorldOptions o = worldOptions(c.scene, width, height);
    o.lang = lang;
    o.prefsFile = dir.file(std::string(c.scene) + ".sqlite3");
    o.today = "2026-12-31";
    TestWorld(o).runUntil(2);
    o.today = "2027-01-01";
    o.input = c.input;
    o.adReadyAt = 2.0;
    return std::make_unique<TestWorld>(o);
}

struct Difference {
    int max = 0;
    double mean = 0;
};

Difference difference(const Frame& a, const Frame& b) {
    Difference d;
    long long sum = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) {
        if (i % 4 == 3) continue;
        int delta = std::abs(int(a.rgba[i]) - int(b.rgba[i]));
        d.max = std::max(d.max, delta);
        sum += delta;
    }
    const std::size_t colourValues = a.rgba.size() / 4 * 3;
    d.mean = double(sum) / double(colourValues);
    return d;
}

}  // namespace

// Each phase's frame drawn the cheaper ways against its plain form: first as the frames before
// it left the target, only what changed drawn again (the target keeps its pixels), against the
// same frame drawn whole; in one phase the world at fewer pixels, scaled up, against the whole
// frame; then the whole frame against the plain paths.
TEST(SdlFastPaths, CheaperDrawingLooksLikeThePlainForm) {
    int drawnInPart = 0;
    for (const Course& c : kCourses) {
        // The plain form in a target of its own, drawn whole, so that its pictures keep every
        // level while the fast one's have only those its draws read.
        platform::sdl::OffscreenTarget target(kW, kH), plainTarget(kW, kH);
        plainTarget.renderer().usePlainPaths(true);
        plainTarget.renderer().targetKeeps(0);
        TempDir dir;
        auto world = courseWorld(c, dir);
        for (int frame : c.phases) {
            SCOPED_TRACE(std::string(c.scene) + " frame " + std::to_string(frame));
            world->runUntil(frame - kLeadIn);
            draw(target, *world);
            for (int i = 0; i < kLeadIn; ++i) {
                world->step();
                draw(target, *world);
                double share = target.renderer().drawnShare();
                drawnInPart += share > 0 && share < 1 ? 1 : 0;
            }
            Frame damaged{kW, kH, target.pixels()};
            target.renderer().targetKeeps(0);
            Frame whole = draw(target, *world);
            target.renderer().targetKeeps(1);
            EXPECT_EQ(difference(damaged, whole).max, 0);
            if (frame == c.reducedPhase) {
                // The world drawn at fewer pixels, as a slow machine's window draws it.
                target.renderer().drawWorldAt(kReducedScale);
                Difference r = difference(draw(target, *world), whole);
                target.renderer().drawWorldAt(1);
                EXPECT_LE(r.max, 8);
                EXPECT_LT(r.mean, 0.5);
            }
            Frame plain = draw(plainTarget, *world);
            Difference d = difference(whole, plain);
            EXPECT_LE(d.max, 8);
            EXPECT_LT(d.mean, 0.5);
        }
    }
    // The Story's phases before its reveal move only a part of the stage (its prompt, the covers,
    // particles); the Ball's moving phases all move its camera.
    EXPECT_GT(drawnInPart, 0);
}

// At 540x960 the Story's table and its turning ring are drawn magnified over more than a quarter
// of the stage: once drawn often enough, each is drawn as the runs of its texture that show
// anything, which the stage of the test above is too small to take.
TEST(SdlFastPaths, LargePicturesDrawnAsTheirRunsLookLikeTheirWholeQuads) {
    constexpr int kLargeW = 540, kLargeH = 960;
    const Course& story = kCourses[1];
    platform::sdl::OffscreenTarget target(kLargeW, kLargeH), plainTarget(kLargeW, kLargeH);
    plainTarget.renderer().usePlainPaths(true);
    plainTarget.renderer().targetKeeps(0);
    target.renderer().targetKeeps(0);
    TempDir dir;
    auto world = courseWorld(story, dir, "en", kLargeW, kLargeH);
    int drawnAsRuns = 0;
    for (int frame : {1200, 1500, 1900}) {
        SCOPED_TRACE("story frame " + std::to_string(frame));
        const int drawsBefore = platform::gl::TextureRuns::kAsksBefore + 5;
        world->runUntil(frame - drawsBefore);
        for (int i = 0; i < drawsBefore; ++i) {
            world->step();
            draw(target, *world);
        }
        drawnAsRuns += target.renderer().picturesDrawnAsRuns();
        Frame fast{kLargeW, kLargeH, target.pixels()};
        Difference d = difference(fast, draw(plainTarget, *world));
        EXPECT_LE(d.max, 8);
        EXPECT_LT(d.mean, 0.5);
    }
    EXPECT_GT(drawnAsRuns, 0);
}

TEST(SdlFastPaths, AFrameLeftUndrawnWouldHaveDrawnThePictureAlreadyShown) {
    platform::sdl::OffscreenTarget target(kW, kH);
    // Each frame drawn whole, as the skipped one would have been.
    target.renderer().targetKeeps(0);
    for (const Course& c : kCourses) {
        SCOPED_TRACE(c.scene);
        TempDir dir;
        auto world = courseWorld(c, dir);
        int skipped = 0, checked = 0;
        // Pairs of frames all along the course: the second is drawn all the same and compared.
        for (int frame = 20; frame + 1 < c.frames; frame += 23) {
            world->runUntil(frame);
            Frame shown = draw(target, *world);
            world->step();
            ++checked;
            if (target.frameChanged(world->engine())) continue;
            ++skipped;
            Frame again = draw(target, *world);
            EXPECT_EQ(difference(shown, again).max, 0) << "frame " << frame + 1;
        }
        // The revealed screens stand still for long: most of their frames are skipped.
        if (std::string(c.scene) == "ball") {
            EXPECT_GT(skipped, checked / 4);
        }
    }
}

TEST(SdlFastPaths, TheFirstFrameAsksForEveryPictureTheSceneCanShowButNoOtherLanguagesLogo) {
    struct Case {
        const char* scene;
        const char* language;
        const char* logo;       // the language's own, asked for
        const char* otherLogo;  // another language's, never shown: not asked for
    };
    const Case cases[] = {
        {"ball", "en", "logo_en.png", "logo_ru.png"},
        {"ball", "ru", "logo_ru.png", "logo_en.png"},
        {"story", "en", nullptr, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.scene) + " " + k.language);
        TempDir dir;
        const Course& c = std::string(k.scene) == "ball" ? kCourses[0] : kCourses[1];
        auto world = courseWorld(c, dir, k.language);
        world->runUntil(1);
        std::set<std::string> pictures;
        for (const auto& [name, sprite] : world->engine().assets().sprites()) pictures.insert(sprite->path());
        platform::sdl::OffscreenTarget fresh(kW, kH);
        draw(fresh, *world);
        const platform::gl::Renderer& r = fresh.renderer();
        std::size_t shown = pictures.size();
        if (k.logo) {
            std::string root = std::string(SOOTH_DATA_DIR) + "/pictures/";
            EXPECT_TRUE(r.askedFor(root + k.logo));
            EXPECT_FALSE(r.askedFor(root + k.otherLogo));
            --shown;
        }
        // Every other sprite of the scene, and the house ad's close button (its page is plain colour).
        EXPECT_EQ(r.pictureCount(), shown + 1);
    }
}

TEST(SdlFastPaths, TextsAreLaidOutBeforeTheFrameThatShowsThem) {
    platform::sdl::OffscreenTarget target(kW, kH);
    for (const Course& c : kCourses) {
        SCOPED_TRACE(c.scene);
        TempDir dir;
        auto world = courseWorld(c, dir);
        // Every fourth frame drawn, up to just before the first touch; after it the Ball shows
        // its result and rating texts, the Story its prompt and results through its touches.
        std::size_t layouts = 0;
        for (int frame = 1; frame < 1600; ++frame) {
            world->runUntil(frame);
            if (frame % 4 == 0) draw(target, *world);
            if (frame == 440) layouts = target.renderer().layoutCount();
        }
        EXPECT_GT(layouts, 5u);
        EXPECT_EQ(target.renderer().layoutCount(), layouts);
    }
}

TEST(SdlFastPaths, DrawsMetAheadLeaveNoPixelBehind) {
    platform::sdl::OffscreenTarget target(kW, kH);
    // Whole frames: a frame like the last would otherwise draw nothing again.
    target.renderer().targetKeeps(0);
    for (const Course& c : kCourses) {
        SCOPED_TRACE(c.scene);
        TempDir dir;
        auto world = courseWorld(c, dir);
        // Frames where the world shows, drawn again and again without a step: every fourth draw
        // meets one of its draws ahead in the stage's corner pixel first.
        world->runUntil(c.phases[4]);
        std::vector<Frame> frames;
        frames.reserve(12);
        for (int i = 0; i < 12; ++i) frames.push_back(draw(target, *world));
        for (std::size_t i = 1; i < frames.size(); ++i)
            EXPECT_EQ(difference(frames[0], frames[i]).max, 0) << "draw " << i;
    }
}

TEST(SdlFastPaths, TheHouseAdsPictureIsFreedOnceItHasClosed) {
    platform::sdl::OffscreenTarget target(kW, kH);
    const Course& ball = kCourses[0];
    TempDir dir;
    auto world = courseWorld(ball, dir);
    // Drawn under the ad (shown from frame 120 to 420) until its pictures are up, then after it.
    for (int frame = 125; frame < 160; ++frame) {
        world->runUntil(frame);
        draw(target, *world);
    }
    std::size_t withAd = target.renderer().pictureCount();
    world->runUntil(500);
    draw(target, *world);
    // The close button's: the page and the action button are plain colour.
    EXPECT_EQ(target.renderer().pictureCount(), withAd - 1);
}

// The ad's page is opaque: what moves under it is not drawn, so no frame under it differs from
// the last, and its words, wider than their box on one line, are laid out wrapped once.
TEST(SdlFastPaths, UnderTheHouseAdNothingIsDrawnAgainAndItsWordsAreLaidOutOnce) {
    platform::sdl::OffscreenTarget target(kW, kH);
    for (const Course& c : kCourses) {
        SCOPED_TRACE(c.scene);
        TempDir dir;
        auto world = courseWorld(c, dir);
        // The ad shows from frame 120 to 420; the Ball's logo fades and its camera comes closer.
        world->runUntil(200);
        // Until the scene's pictures, decoding meanwhile, are all up.
        while (target.frameChanged(world->engine())) draw(target, *world);
        int changed = 0;
        for (int frame = 201; frame < 330; ++frame) {
            world->step();
            changed += target.frameChanged(world->engine()) ? 1 : 0;
        }
        EXPECT_EQ(changed, 0);
        // Drawn whole again and again: after the scene's texts laid out ahead, one a frame, none
        // more.
        target.renderer().targetKeeps(0);
        std::size_t layouts = 0;
        for (int i = 0; i < 80; ++i) {
            draw(target, *world);
            if (i == 60) layouts = target.renderer().layoutCount();
        }
        EXPECT_EQ(target.renderer().layoutCount(), layouts);
    }
}
