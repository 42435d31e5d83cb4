// Drawing a layer's runs tiled across the mesh.
#include "gl/light_layers.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {

void LightLayers::draw(const Layer& l, const Color& tint) {
    const Texture& layer = l.texture;
    const float* st = l.st;
    const std::vector<LightRun>& runs = gpu_.runs.of(layer, l.reach, Shows::Light);
    auto& v = gpu_.stream.vertices();
    v.clear();
    // The mesh's texture coordinates 0..1 show the layer's [offset, offset + tiling] each way;
    // the texture repeats every 1.
    const float loU = st[2], hiU = st[2] + st[0], loV = st[3], hiV = st[3] + st[1];
    const float w = float(layer.texelsW), h = float(layer.texelsH);
    auto corner = [&](float u, float v2) {
        Vector3 at = l.at.origin + l.at.alongU * ((u - loU) / st[0]) + l.at.alongV * ((v2 - loV) / st[1]);
        // Light only: its colour adds, its alpha of 0 covers nothing.
        v.push_back({{at.x, at.y, at.z}, {u, v2}, {1, 1, 1, 0}});
    };
    for (float repeatV = std::floor(loV); repeatV < hiV; ++repeatV)
        for (float repeatU = std::floor(loU); repeatU < hiU; ++repeatU)
            for (const LightRun& run : runs) {
                float u0 = std::max(repeatU + float(run.u0) / w, loU), u1 = std::min(repeatU + float(run.u1) / w, hiU);
                float v0 = std::max(repeatV + float(run.v0) / h, loV), v1 = std::min(repeatV + float(run.v1) / h, hiV);
                if (u0 >= u1 || v0 >= v1) continue;
                corner(u0, v0), corner(u1, v0), corner(u1, v1);
                corner(u0, v0), corner(u1, v1), corner(u0, v1);
            }
    if (v.empty()) return;
    const TexturedProgram& p = gpu_.shaders.textured;
    p.program.use();
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, l.at.mvp.m);
    glUniform4fv(p.st, 1, Gpu::kIdentityST);
    setPremultiplied(p.tint, tint);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, layer.id);
    glBindSampler(0, l.sampler);
    gpu_.stream.draw();
}

}  // namespace platform::gl
