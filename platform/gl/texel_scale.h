// How many of a texture's texels a draw puts on one pixel of the target: GL's scale factor, whose
// base-2 logarithm is the level a minifying sampler reads. A picture never drawn at more than
// its level k's size needs no level above k, and one never minified needs none below its largest.
#pragma once

#include "platform/math.h"
#include "platform/matrix.h"

namespace platform::gl {

// Where one draw puts a texture: the mesh's object-space vectors along which its texture
// coordinates run 0..1, how many repeats of the texture those span, and the transform onto a
// target of this size.
struct Placement {
    Mat4 mvp;
    Vector3 origin, alongU, alongV;
    float repeatsU = 1, repeatsV = 1;
    int width = 0, height = 0;
};

// The unit quad (-0.5..0.5) through mvp, its u along x and v along y.
Placement quadPlacement(const Mat4& mvp, int width, int height);

// The least and the most texels per pixel over the draw, for a texture of texelsU x texelsV.
// Exact without perspective along the texture; with it, sampled over the draw, the least taken
// with a margin (never above the truth) and the most unbounded (every level may be read).
struct TexelScale {
    float least = 0, most = 0;
};
TexelScale texelScale(const Placement& placement, float texelsU, float texelsV);

// Whether the draw never minifies (its smaller levels are never read): within float error of 1.
inline bool magnifiedOnly(const TexelScale& s) { return s.most <= 1.0001f; }

}  // namespace platform::gl
