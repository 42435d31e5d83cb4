// A small cube map an effect bakes from its own source, one texel per direction, instead of
// evaluating something costly for every pixel it covers: a 6 x 160 x 160 cube is a tenth of the
// pixels of a sphere grown to fill the screen. An effect whose baked function changes slowly
// with the clock reads the cube for a few frames: it is baked again only every kBakeEvery seconds.
#pragma once

#include <epoxy/gl.h>

#include <string>

#include "gl/gl_shaders.h"

namespace platform::gl {

// An effect's source compiled to draw one face of its cube: BAKING defined, with the renderer's
// bakedDirection() (the direction of the fragment's texel) and three vertices over the face.
struct BakeProgram {
    BakeProgram(const char* header, const std::string& fragment, const std::string& name);
    Program program;
    GLint face, time, size;
};

class BakedCube {
public:
    static constexpr int kSize = 160;            // texels along a face's edge
    static constexpr float kBakeEvery = 0.025f;  // every other frame at 60 a second
    // The texture unit effects read the cube from, above the units of their own textures.
    static constexpr int kUnit = 8;
    BakedCube();
    ~BakedCube();
    BakedCube(const BakedCube&) = delete;
    BakedCube& operator=(const BakedCube&) = delete;

    // Bakes the cube through bake for this time unless it
    // holds one baked less than kBakeEvery before (or the clock went back), then binds it to
    // kUnit. Keeps the framebuffer, viewport and face culling it found.
    void bind(const BakeProgram& bake, float time);

private:
    GLuint cube_ = 0, framebuffer_ = 0, emptyVao_ = 0;
    float bakedTime_ = 0;
    bool baked_ = false;
};

}  // namespace platform::gl
