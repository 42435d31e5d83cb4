// The renderer's own shader programs: textured (pictures, text, particles) and the backdrop.
#pragma once

#include <epoxy/gl.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform::gl {

// The compiler's or the linker's log; stage is the shader that failed, 0 when linking did.
class ShaderError : public std::runtime_error {
public:
    ShaderError(GLenum stage, const std::string& log) : std::runtime_error(log), stage(stage) {}
    GLenum stage;
};

// After programs were compiled, lets the driver free the GLSL compiler's built-in functions
// (Mesa keeps about 6 MB of them while a context may compile, and builds them again, in 2-3 ms,
// at the next compile) and gives the pages they held back to the system: 1-2 ms in all. Does
// nothing when no program was compiled since the last time.
void releaseShaderCompiler();

// A vertex shader passing the mesh's own texture coordinates, untransformed, as vUv: the
// fragment shader places each texture.
const char* meshUvVertex();

class Program {
public:
    // header: the version line of the context; throws ShaderError with the compiler's log.
    Program(const char* header, const char* vertex, const char* fragment, const char* name);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }
    // Programs compiled so far in this process.
    static unsigned compiled() { return compiled_.load(std::memory_order_relaxed); }

private:
    GLuint id_ = 0;
    static std::atomic<unsigned> compiled_;  // contexts may live on threads of their own
};

// uMvp, uST (tiling xy, offset zw), uTint (premultiplied), uTex; vertex colour multiplies in.
struct TexturedProgram {
    explicit TexturedProgram(const char* header);
    Program program;
    GLint mvp, st, tint;
};

// The window's bars beside the stage: one small mipmap level of the stage's copy (uLevel), read
// as a smooth cubic B-spline in four bilinear reads, dimmed by uTint.
struct BackdropProgram {
    explicit BackdropProgram(const char* header);
    Program program;
    GLint mvp, tint, level;
};

struct Shaders {
    explicit Shaders(const char* header) : textured(header), header_(header) {}
    TexturedProgram textured;
    // Compiled when the window first has bars beside the stage: most starts never do.
    const BackdropProgram& backdrop() {
        if (!backdrop_) backdrop_.emplace(header_.c_str());
        return *backdrop_;
    }

private:
    std::string header_;
    std::optional<BackdropProgram> backdrop_;
};

}  // namespace platform::gl
