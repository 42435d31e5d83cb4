// What every drawing pass shares: programs, meshes, textures, texts and the samplers.
#pragma once

#include <epoxy/gl.h>

#include "platform/math.h"
#include "sdl/gl_math.h"
#include "sdl/gl_meshes.h"
#include "sdl/gl_shaders.h"
#include "sdl/gl_textures.h"
#include "sdl/text_cache.h"
#include "sdl/text_layout.h"

namespace platform::sdl {

struct Gpu {
    explicit Gpu(const char* shaderHeader);
    ~Gpu();
    Gpu(const Gpu&) = delete;
    Gpu& operator=(const Gpu&) = delete;

    // A textured mesh through the textured program; tint is straight colour, st tiling and offset.
    void drawTextured(const Mesh& mesh, const Mat4& mvp, GLuint texture, const Color& tint,
                      GLuint sampler, const float st[4] = kIdentityST);
    static constexpr float kIdentityST[4] = {1, 1, 0, 0};
    // The clamped sampler for a picture shown once on the unit quad through mvp on a screen of
    // this size: without the mipmap filter where no pixel of it reaches a smaller level (the same
    // pixels, and much cheaper on the software renderer).
    GLuint clampedFor(const Texture& picture, const Mat4& mvp, int width, int height) const;

    Shaders shaders;
    Meshes meshes;
    TextureCache textures;
    TextLayouter layouter;
    TextCache texts{layouter};
    StreamBuffer stream;
    // Material textures repeat (tiled star layers); pictures stop at their edges; texts, drawn
    // pixel for pixel, have no smaller levels.
    GLuint repeat = 0, clamped = 0, crisp = 0;
};

// Colour with its alpha multiplied in, as every blend here expects.
void setPremultiplied(GLint location, const Color& c);

// A tint below a quarter of the smallest 8-bit step moves no pixel by half a step, so its draw
// changes nothing on the screen and is skipped.
inline bool invisible(const Color& tint) { return tint.a < 1.0f / 1024; }

}  // namespace platform::sdl
