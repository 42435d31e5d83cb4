// Offscreen captures: both GL flavours draw the same frame, and screenshots land as PNG files.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "frame_probe.h"
#include "platform/desktop.h"
#include "platform/errors.h"
#include "platform/render_extract.h"
#include "platform/render_list.h"

using namespace sdl_testing;
using platform::sdl::GlFlavor;
using platform::sdl::OffscreenTarget;
using testing_support::TempDir;
using testing_support::TestWorld;
using testing_support::WorldOptions;

TEST(SdlOffscreen, OpenGlEsDrawsTheSameFrameAsCore) {
    OffscreenTarget core(270, 480, GlFlavor::Core33);
    OffscreenTarget es(270, 480, GlFlavor::Es30);
    EXPECT_EQ(core.flavor(), GlFlavor::Core33);
    EXPECT_EQ(es.flavor(), GlFlavor::Es30);
    TestWorld w(worldOptions(showcaseScene(), 270, 480));
    w.runUntil(30);
    Frame a = draw(core, w), b = draw(es, w);
    EXPECT_GT(a.distinctColours(), 200);
    // The shaders differ only in their version line; rounding may move a few pixels.
    EXPECT_LT(a.changedPixels(b, {0, 0, 270, 480}), 270 * 480 / 200);
}

TEST(SdlOffscreen, ScreenshotIsAPngOfTheRequestedSize) {
    TempDir dir;
    TestWorld w(worldOptions(showcaseScene(), 180, 320));
    w.step();
    auto capture = platform::createOffscreenCapture(180, 320);
    platform::RenderList list;
    platform::extractRenderList(w.engine(), 180, 320, list);
    std::string file = dir.file("shot.png");
    capture(list, file);
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 180);
    EXPECT_EQ(s->h, 320);
    SDL_FreeSurface(s);
    // A screenshot that cannot be written is an error, not a silent success.
    EXPECT_THROW(capture(list, dir.file("missing/folder/shot.png")), platform::LoadError);
}
