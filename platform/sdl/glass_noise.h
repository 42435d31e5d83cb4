// The glass's nebula baked into a small cube map, one texel per direction of the ball's surface,
// instead of eight octaves of value noise evaluated for every pixel the glass covers: a 6 x 160 x
// 160 cube is a tenth of the pixels of a grown sphere. The glass turns its reading of the cube
// with the clock, and what is left of the nebula's motion is so slow that the cube is baked again
// only every kBakeEvery seconds.
#pragma once

#include <epoxy/gl.h>

#include "sdl/gl_shaders.h"

namespace platform::sdl {

class GlassNoise {
  public:
    static constexpr int kSize = 160;  // texels along a face's edge
    static constexpr float kBakeEvery = 0.025f;  // every other frame at 60 a second
    GlassNoise();
    ~GlassNoise();
    GlassNoise(const GlassNoise&) = delete;
    GlassNoise& operator=(const GlassNoise&) = delete;

    // Bakes the cube for this time unless it holds one baked less than kBakeEvery before (or the
    // clock went back), then binds it to kNoiseUnit. Keeps
    // the framebuffer, viewport and face culling it found.
    void bind(NoiseBakeProgram& bake, float time);

  private:
    GLuint cube_ = 0, framebuffer_ = 0, emptyVao_ = 0;
    float bakedTime_ = 0;
    bool baked_ = false;
};

}  // namespace platform::sdl
