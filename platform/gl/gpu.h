// What every drawing pass shares: programs, meshes, textures, texts and the samplers.
#pragma once

#include <epoxy/gl.h>

#include "gl/gl_effects.h"
#include "gl/gl_meshes.h"
#include "gl/gl_shaders.h"
#include "gl/gl_textures.h"
#include "gl/text_cache.h"
#include "gl/texture_runs.h"
#include "media/text_layout.h"
#include "platform/math.h"
#include "platform/matrix.h"

namespace platform::gl {

struct Gpu {
    explicit Gpu(const char* shaderHeader);
    ~Gpu();
    Gpu(const Gpu&) = delete;
    Gpu& operator=(const Gpu&) = delete;

    // A textured mesh through the textured program; tint is straight colour, st tiling and offset.
    void drawTextured(const Mesh& mesh, const Mat4& mvp, GLuint texture, const Color& tint, GLuint sampler,
                      const float st[4] = kIdentityST);
    static constexpr float kIdentityST[4] = {1, 1, 0, 0};
    // The textured program in use with these, for a draw of the caller's vertices.
    void useTextured(const Mat4& mvp, GLuint texture, const Color& tint, GLuint sampler, const float st[4]);
    // A picture shown once on the unit quad through mvp on a screen of this size, through
    // clampedFor's sampler. Where nothing is minified only the quad's visible part is drawn, and
    // an opaque picture at full alpha replaces what is under it without blending: the same
    // pixels, fewer of them, each cheaper on the software renderer.
    void drawPicture(const Texture& picture, const Mat4& mvp, const Color& tint, int width, int height);
    // The clamped sampler for a picture shown once on the unit quad through mvp on a screen of
    // this size: without the mipmap filter where no pixel of it reaches a smaller level (the same
    // pixels, and much cheaper on the software renderer).
    GLuint clampedFor(const Texture& picture, const Mat4& mvp, int width, int height) const;
    // A large magnified picture's parts that show, upright or turned, without what is clear
    // around them, once it has been drawn often: true when it was drawn so.
    bool drawShownRuns(const Texture& picture, const Mat4& mvp, const Color& tint, int width, int height);

    Shaders shaders;
    Meshes meshes;
    TextureCache textures;
    media::TextLayouter layouter;
    TextCache texts{layouter};
    StreamBuffer stream;
    TextureRuns runs;
    Effects effects;
    // The plain forms of what is drawn a cheaper way, to compare with: effects compute per pixel
    // what they would read from their baked cube, tiled layers always sample their smaller levels.
    bool plainPaths = false;
    // Material textures repeat (tiled layers); pictures stop at their edges; texts, drawn
    // pixel for pixel, have no smaller levels.
    GLuint repeat = 0, clamped = 0, crisp = 0;
    GLuint repeatCrisp = 0;  // a tiled layer that is nowhere minified
};

// A colour as drawn: every channel held to 0..1, so that a fade past 1 shows fully opaque and no
// tint brightens a picture beyond what it holds; an alpha within 1/1024 of 1 (a fade easing
// toward opaque without ever reaching it) draws as 1, which moves no pixel by half a step.
Color drawable(const Color& c);
// The drawable colour with its alpha multiplied in, as every blend here expects.
Color premultiplied(const Color& c);
void setPremultiplied(GLint location, const Color& c);

// A tint below a quarter of the smallest 8-bit step moves no pixel by half a step, so its draw
// changes nothing on the screen and is skipped.
inline bool invisible(const Color& tint) { return tint.a < 1.0f / 1024; }

}  // namespace platform::gl
