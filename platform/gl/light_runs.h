// Where a tiled layer of added light (stars on a clear ground) has anything to add, or where a
// picture shows anything at all: the parts of its texture, in bands of rows, outside which every
// bilinear sample is black (or clear).
#pragma once

#include <vector>

namespace platform::gl {

// Texels [u0, u1) x [v0, v1) of the texture's largest level, v counting its rows as GL does.
struct LightRun {
    int u0, u1, v0, v1;
};

// What counts as shown: a layer of light adds its colour only; a blended picture also darkens
// with its alpha.
enum class Shows { Light, Anything };

// The runs of a texture of width x height premultiplied RGBA texels, each row's texels in
// order, rows in v order, for samples that read texels up to reach away from their own (1 for
// the bilinear filter on the largest level). The texture repeats both ways, as the layer is
// tiled: a texel on one edge reaches the other. Such a sample is black wherever no run covers
// it; runs never overlap, so adding each once adds the layer once. A picture that does not repeat
// gets a little more than it needs at its edges.
std::vector<LightRun> lightRuns(int width, int height, const unsigned char* rgba, int reach,
                                Shows shows = Shows::Light);

}  // namespace platform::gl
