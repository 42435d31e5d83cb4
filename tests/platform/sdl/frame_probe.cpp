// Offscreen frames of test worlds and simple measures of their pixels.
#include "frame_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

namespace sdl_testing {

int Frame::changedPixels(const Frame& other, const platform::ScreenRect& r, int threshold) const {
    int n = 0;
    for (int y = std::max(0, int(r.y)); y < std::min(height, int(r.y + r.h)); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(width, int(r.x + r.w)); ++x) {
            const unsigned char *a = at(x, y), *b = other.at(x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a[c]) - int(b[c])) > threshold) {
                    ++n;
                    // One differing channel is enough, so a pixel counts once.
                    break;
                }
        }
    return n;
}

int Frame::distinctColours() const {
    std::set<int> seen;
    // Keeps the top four bits of red, green and blue and ignores alpha: (255, 128, 0) becomes
    // 0xF80. Shades within the same step of 16 count as one colour.
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        seen.insert((rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4));
    return int(seen.size());
}

Frame draw(platform::sdl::OffscreenTarget& target, testing_support::TestWorld& world) {
    target.draw(world.engine());
    // SOOTH_SDL_TEST_SHOTS=DIR keeps every frame a test draws, to look at.
    if (const char* dir = std::getenv("SOOTH_SDL_TEST_SHOTS")) {
        // Static, so the number keeps rising across tests and a test that draws twice does not
        // overwrite its first picture.
        static int count = 0;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        target.writePng(std::string(dir) + "/" + (test ? test->name() : "frame") + "_" + std::to_string(count++) +
                        ".png");
    }
    // The frame owns its pixels, so a later draw into the same target leaves it unchanged.
    return Frame{target.width(), target.height(), target.pixels()};
}

testing_support::WorldOptions worldOptions(const std::string& scene, int width, int height) {
    testing_support::WorldOptions o;
    o.scene = scene;
    o.width = width, o.height = height;
    return o;
}

std::string showcaseScene() { return std::string(SOOTH_SDL_TEST_DIR) + "/scenes/showcase.json"; }

std::string writeScene(const testing_support::TempDir& dir, const std::string& json) {
    std::string path = dir.file("scene.json");
    std::ofstream(path) << json;
    return path;
}

}  // namespace sdl_testing
