// Drawing test worlds offscreen and reading back what a person would see.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "sdl/offscreen_target.h"
#include "support/test_world.h"

namespace sdl_testing {

struct Frame {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // top row first
    const unsigned char* at(int x, int y) const {
        return rgba.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    }
    // Pixels inside r where the two frames differ by more than threshold in any channel.
    int changedPixels(const Frame& other, const platform::ScreenRect& r, int threshold = 24) const;
    // How many distinct colours (quantised) the frame holds: one flat colour gives 1.
    int distinctColours() const;
};

// Draws the world's current frame.
Frame draw(platform::sdl::OffscreenTarget& target, testing_support::TestWorld& world);

// Options for a world of this scene on a screen of this size (the rest as the defaults say).
testing_support::WorldOptions worldOptions(const std::string& scene, int width, int height);

// The scene of pictures, a glass sphere, particles and texts in many scripts.
std::string showcaseScene();

// Writes a scene file into dir from JSON text and returns its path.
std::string writeScene(const testing_support::TempDir& dir, const std::string& json);

}  // namespace sdl_testing
