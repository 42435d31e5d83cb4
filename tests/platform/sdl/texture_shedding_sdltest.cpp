// Pictures uploaded ahead of their first draw keep every level until then; the levels that draw
// does not read are shed afterwards, one picture a frame, so that the frame showing many of them
// at once (a scene coming out from under a cover) does not copy them all.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gl/gl_textures.h"
#include "gl/texel_scale.h"
#include "platform/matrix.h"
#include "sdl/offscreen_target.h"

namespace {

constexpr int kW = 1080, kH = 1920;

GLint maxLevel(GLuint texture) {
    GLint level = -1;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &level);
    return level;
}

}  // namespace

TEST(TextureShedding, PicturesUploadedAheadShedTheirUnreadLevelsOneAFrameAfterTheirFirstDraw) {
    platform::sdl::OffscreenTarget context(16, 16);
    platform::gl::TextureCache cache;
    cache.setScreen(kW, kH);
    const std::string root = std::string(SOOTH_DATA_DIR) + "/pictures/";
    const std::vector<std::string> paths = {root + "ad_close.png", root + "ok_button.png", root + "star_button.png"};
    for (const std::string& p : paths) cache.prefetch(p);
    // Uploaded as their decodes finish, with every level: where they will be drawn is not known.
    while (cache.pending() > 0) cache.finishDecoding();

    // Each drawn pixel for pixel: only its largest level is read.
    auto countShed = [&] {
        int shed = 0;
        for (const std::string& p : paths) {
            const platform::gl::Texture& t = *cache.uploaded(p);
            const platform::ScreenRect r{10, 10, float(t.width), float(t.height)};
            const platform::gl::Placement at = platform::gl::quadPlacement(platform::rectMatrix(r, kW, kH), kW, kH);
            shed += maxLevel(cache.picture(p, &at).id) == 0 ? 1 : 0;
        }
        return shed;
    };
    EXPECT_EQ(countShed(), 0);
    for (int frame = 1; frame <= 3; ++frame) {
        cache.shedOne();
        EXPECT_EQ(countShed(), frame);
    }
}
