// The shader programs: textured (pictures, text, particles), glass, star field and the backdrop.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>

namespace platform::sdl {

class Program {
  public:
    // header: the version line of the context; throws std::runtime_error with the compiler's log.
    Program(const char* header, const char* vertex, const char* fragment, const char* name);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

// uMvp, uST (tiling xy, offset zw), uTint (premultiplied), uTex; vertex colour multiplies in.
struct TexturedProgram {
    explicit TexturedProgram(const char* header);
    Program program;
    GLint mvp, st, tint;
};

// The texture unit the glass reads its baked nebula from (the star field uses 0-3).
constexpr int kNoiseUnit = 4;

// A crystal ball: fresnel rim, a specular highlight and an inner glow that turns with uTime. The
// glow's noise comes from the cube on kNoiseUnit, or (noiseCube false) is computed per pixel.
struct GlassProgram {
    GlassProgram(const char* header, bool noiseCube);
    Program program;
    GLint modelView, projection, tint, time, orthographic;
};

// Draws one face of the glass's nebula cube (three vertices, no buffers).
struct NoiseBakeProgram {
    explicit NoiseBakeProgram(const char* header);
    Program program;
    GLint face, time, size;
};

// Four layers, each with its own tiling and offset: a background with stars added over it.
struct StarfieldProgram {
    explicit StarfieldProgram(const char* header);
    Program program;
    GLint mvp, tint, st[4];
};

// The window's bars beside the stage: one small mipmap level of the stage's copy (uLevel), read
// as a smooth cubic B-spline in four bilinear reads, dimmed by uTint.
struct BackdropProgram {
    explicit BackdropProgram(const char* header);
    Program program;
    GLint mvp, tint, level;
};

struct Shaders {
    explicit Shaders(const char* header)
        : textured(header), glass(header, true), noiseBake(header), starfield(header), backdrop(header),
          header_(header) {}
    TexturedProgram textured;
    GlassProgram glass;
    NoiseBakeProgram noiseBake;
    StarfieldProgram starfield;
    BackdropProgram backdrop;
    // The glass computing its noise per pixel, compiled when first asked for (to compare with).
    const GlassProgram& plainGlass();

  private:
    std::string header_;
    std::unique_ptr<GlassProgram> plainGlass_;
};

}  // namespace platform::sdl
