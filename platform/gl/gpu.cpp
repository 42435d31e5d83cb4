// Creating the shared drawing resources and the one textured draw every pass uses.
#include "gl/gpu.h"

#include <algorithm>
#include <cmath>

#include "gl/run_mesh.h"
#include "gl/texel_scale.h"

namespace platform::gl {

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

Gpu::Gpu(const char* shaderHeader) : shaders(shaderHeader), effects(shaderHeader) {
    repeat = makeSampler(GL_REPEAT, GL_LINEAR_MIPMAP_LINEAR);
    repeatCrisp = makeSampler(GL_REPEAT, GL_LINEAR);
    clamped = makeSampler(GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_LINEAR);
    crisp = makeSampler(GL_CLAMP_TO_EDGE, GL_LINEAR);
}

Gpu::~Gpu() {
    glDeleteSamplers(1, &repeat);
    glDeleteSamplers(1, &repeatCrisp);
    glDeleteSamplers(1, &clamped);
    glDeleteSamplers(1, &crisp);
}

GLuint Gpu::clampedFor(const Texture& picture, const Mat4& mvp, int width, int height) const {
    TexelScale s = texelScale(quadPlacement(mvp, width, height), float(picture.texelsW), float(picture.texelsH));
    return magnifiedOnly(s) ? crisp : clamped;
}

Color drawable(const Color& c) {
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    Color d{unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
    // As invisible() is to clear: a fade that is nearly done moves no pixel by half a step.
    if (d.a > 1 - 1.0f / 1024) d.a = 1;
    return d;
}

Color premultiplied(const Color& c) {
    Color d = drawable(c);
    return {d.r * d.a, d.g * d.a, d.b * d.a, d.a};
}

void setPremultiplied(GLint location, const Color& c) {
    Color p = premultiplied(c);
    glUniform4f(location, p.r, p.g, p.b, p.a);
}

void Gpu::drawTextured(const Mesh& mesh, const Mat4& mvp, GLuint texture, const Color& tint, GLuint sampler,
                       const float st[4]) {
    useTextured(mvp, texture, tint, sampler, st);
    mesh.draw();
}

void Gpu::useTextured(const Mat4& mvp, GLuint texture, const Color& tint, GLuint sampler, const float st[4]) {
    const TexturedProgram& p = shaders.textured;
    p.program.use();
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, mvp.m);
    glUniform4fv(p.st, 1, st);
    setPremultiplied(p.tint, tint);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(0, sampler);
}

void Gpu::drawPicture(const Texture& picture, const Mat4& mvp, const Color& tint, int width, int height) {
    GLuint sampler = clampedFor(picture, mvp, width, height);
    const Mesh& quad = meshes.get(MeshKind::Quad);
    if (plainPaths) {
        drawTextured(quad, mvp, picture.id, tint, sampler);
        return;
    }
    bool solid = picture.opaque && drawable(tint).a >= 1;
    if (solid) glDisable(GL_BLEND);
    if (sampler == crisp && !picture.opaque && drawShownRuns(picture, mvp, tint, width, height)) return;
    if (sampler == crisp) {
        // The quad's uv runs 0..1 across -0.5..0.5: the cut keeps each pixel's uv as it was.
        const float* v = picture.visible;
        float du = v[2] - v[0], dv = v[3] - v[1];
        if (du > 0 && dv > 0) {
            Mat4 cut = mvp * translation({v[0] + du / 2 - 0.5f, v[1] + dv / 2 - 0.5f, 0}) * scaling({du, dv, 1});
            const float st[4] = {du, dv, v[0], v[1]};
            drawTextured(quad, cut, picture.id, tint, sampler, st);
        }
    } else {
        drawTextured(quad, mvp, picture.id, tint, sampler);
    }
    if (solid) glEnable(GL_BLEND);
}

namespace {
// Only pictures that fill this share of the target: a small one saves less than its quads cost.
constexpr float kLargeShare = 0.25f;
// Read back no more texels than this, once: a larger picture would stall the frame that reads it.
constexpr long long kMostTexelsRead = 1024LL * 1024;
// A plain colour stretched over the target has nothing to leave out.
constexpr long long kFewestTexels = 64LL * 64;
}  // namespace

bool Gpu::drawShownRuns(const Texture& picture, const Mat4& mvp, const Color& tint, int width, int height) {
    const float* m = mvp.m;
    // The quad's area on the target, for an affine transform (a sprite's, a flat mesh's).
    if (m[3] != 0 || m[7] != 0 || m[15] <= 0) return false;
    float area = std::fabs(m[0] * m[5] - m[1] * m[4]) / (m[15] * m[15]) * float(width) * float(height) / 4;
    const long long texels = (long long)picture.texelsW * picture.texelsH;
    if (area < kLargeShare * float(width) * float(height) || texels > kMostTexelsRead || texels < kFewestTexels)
        return false;
    // Magnified: a bilinear sample reads the texels next to its own.
    const std::vector<LightRun>* found = runs.ifDrawnOften(picture, 1, Shows::Anything);
    if (!found) return false;
    const std::vector<LightRun>& shown = *found;
    auto& v = stream.vertices();
    v.clear();
    const float w = float(picture.texelsW), h = float(picture.texelsH);
    // The quad's uv runs 0..1 across -0.5..0.5: each part keeps each pixel's uv as it was.
    // A corner shared by two triangles is the same floats in both: the same point on the target.
    for (const RunCorner& c : runTriangles(shown)) {
        float u = float(c.u) / w, t = float(c.v) / h;
        v.push_back({{u - 0.5f, t - 0.5f, 0}, {u, t}, {1, 1, 1, 1}});
    }
    runs.drawnAsRuns();
    if (v.empty()) return true;
    useTextured(mvp, picture.id, tint, crisp, kIdentityST);
    stream.draw();
    return true;
}

}  // namespace platform::gl
