// Creating the shared drawing resources and the one textured draw every pass uses.
#include "sdl/gpu.h"

namespace platform::sdl {

namespace {
GLuint makeSampler(GLint wrap, GLint minFilter) {
    GLuint s = 0;
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minFilter);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return s;
}
}  // namespace

Gpu::Gpu(const char* shaderHeader) : shaders(shaderHeader) {
    repeat = makeSampler(GL_REPEAT, GL_LINEAR_MIPMAP_LINEAR);
    clamped = makeSampler(GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_LINEAR);
    crisp = makeSampler(GL_CLAMP_TO_EDGE, GL_LINEAR);
}

Gpu::~Gpu() {
    glDeleteSamplers(1, &repeat);
    glDeleteSamplers(1, &clamped);
    glDeleteSamplers(1, &crisp);
}

void setPremultiplied(GLint location, const Color& c) {
    glUniform4f(location, c.r * c.a, c.g * c.a, c.b * c.a, c.a);
}

void Gpu::drawTextured(const Mesh& mesh, const Mat4& mvp, GLuint texture, const Color& tint,
                       GLuint sampler, const float st[4]) {
    const TexturedProgram& p = shaders.textured;
    p.program.use();
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, mvp.m);
    glUniform4fv(p.st, 1, st);
    setPremultiplied(p.tint, tint);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(0, sampler);
    mesh.draw();
}

}  // namespace platform::sdl
