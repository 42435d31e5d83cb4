// The three shader programs: textured (pictures, text, particles), glass and star field.
#pragma once

#include <epoxy/gl.h>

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

// A crystal ball: fresnel rim, a specular highlight and an inner glow that turns with uTime.
struct GlassProgram {
    explicit GlassProgram(const char* header);
    Program program;
    GLint modelView, projection, tint, time, orthographic;
};

// Four layers, each with its own tiling and offset: a background with stars added over it.
struct StarfieldProgram {
    explicit StarfieldProgram(const char* header);
    Program program;
    GLint mvp, tint, st[4];
};

struct Shaders {
    explicit Shaders(const char* header) : textured(header), glass(header), starfield(header) {}
    TexturedProgram textured;
    GlassProgram glass;
    StarfieldProgram starfield;
};

}  // namespace platform::sdl
