// GL's scale factor from the draw's derivatives, at one point or over a quad under perspective.
#include "gl/texel_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::gl {

namespace {

struct Clip {
    float x, y, w;
};

Clip clipOf(const float* m, const Vector3& p, float one) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12] * one, m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13] * one,
            m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15] * one};
}

// The scale factor at one point of the mesh: the pixels each texel's step along u and v moves
// the point, inverted; the longer column of the inverse is GL's rho. Zero where the map folds
// or the point lies behind the eye.
float scaleAt(const Placement& pl, const Vector3& at, float texelsU, float texelsV) {
    const float* m = pl.mvp.m;
    Clip c = clipOf(m, at, 1);
    if (c.w <= 0) return 0;
    auto pixels = [&](const Vector3& d, float texels) {
        Clip dc = clipOf(m, d, 0);
        // d(x/w) = (dx w - x dw) / w^2, and clip units to pixels are size / 2.
        float px = (dc.x * c.w - c.x * dc.w) / (c.w * c.w) * float(pl.width) / 2 / texels;
        float py = (dc.y * c.w - c.y * dc.w) / (c.w * c.w) * float(pl.height) / 2 / texels;
        return std::pair{px, py};
    };
    auto [ux, uy] = pixels(pl.alongU, texelsU);
    auto [vx, vy] = pixels(pl.alongV, texelsV);
    float det = ux * vy - vx * uy;
    if (det == 0) return 0;
    return std::max(std::hypot(vy, uy), std::hypot(vx, ux)) / std::fabs(det);
}

}  // namespace

Placement quadPlacement(const Mat4& mvp, int width, int height) {
    Placement p;
    p.mvp = mvp;
    p.origin = {-0.5f, -0.5f, 0};
    p.alongU = {1, 0, 0}, p.alongV = {0, 1, 0};
    p.width = width, p.height = height;
    return p;
}

TexelScale texelScale(const Placement& pl, float texelsU, float texelsV) {
    float tu = texelsU * pl.repeatsU, tv = texelsV * pl.repeatsV;
    const float* m = pl.mvp.m;
    auto depth = [&](const Vector3& d) { return m[3] * d.x + m[7] * d.y + m[11] * d.z; };
    if (depth(pl.alongU) == 0 && depth(pl.alongV) == 0) {
        // Without perspective along the texture one scale holds everywhere.
        float s = scaleAt(pl, pl.origin, tu, tv);
        if (s == 0) return {0, std::numeric_limits<float>::infinity()};
        return {s, s};
    }
    // Under perspective the scale changes across the mesh: the least of a 5x5 grid over it, with
    // a margin for what lies between the samples; every level may be read.
    float least = std::numeric_limits<float>::max();
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j) {
            Vector3 at = pl.origin + pl.alongU * (float(i) / 4) + pl.alongV * (float(j) / 4);
            least = std::min(least, scaleAt(pl, at, tu, tv));
        }
    return {least / 1.25f, std::numeric_limits<float>::infinity()};
}

}  // namespace platform::gl
