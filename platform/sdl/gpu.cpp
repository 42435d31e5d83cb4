// Creating the shared drawing resources and the one textured draw every pass uses.
#include "sdl/gpu.h"

#include <algorithm>
#include <cmath>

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

GLuint Gpu::clampedFor(const Texture& picture, const Mat4& mvp, int width, int height) const {
    const float* m = mvp.m;
    // Only an affine map (no perspective) has one level for the whole quad.
    if (m[3] != 0 || m[7] != 0 || m[15] == 0) return clamped;
    // Pixels per texel along the picture's u and v, then texels per pixel (the inverse), whose
    // longer column is GL's scale factor: at most 1 samples the largest level only.
    float ux = m[0] * float(width) / 2 / m[15] / float(picture.texelsW);
    float uy = m[1] * float(height) / 2 / m[15] / float(picture.texelsW);
    float vx = m[4] * float(width) / 2 / m[15] / float(picture.texelsH);
    float vy = m[5] * float(height) / 2 / m[15] / float(picture.texelsH);
    float det = ux * vy - vx * uy;
    if (det == 0) return clamped;
    float rho = std::max(std::hypot(vy, uy), std::hypot(vx, ux)) / std::fabs(det);
    return rho <= 1.0001f ? crisp : clamped;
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
