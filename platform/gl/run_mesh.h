// The runs of a picture as triangles that meet without cracks: where runs of two bands share a
// stretch of their common edge, both have a vertex at every run end along it, so that each edge
// drawn is the same pair of vertices on both sides and no vertex lies inside another's edge. Drawn
// turned, the rasteriser then gives each pixel along the band edges to exactly one of them.
#pragma once

#include <vector>

#include "gl/light_runs.h"

namespace platform::gl {

// A corner in texels of the texture's largest level.
struct RunCorner {
    int u, v;
    bool operator==(const RunCorner&) const = default;
};

// Three corners a triangle, covering exactly the runs (as lightRuns gives them: band by band, in
// u order within a band).
std::vector<RunCorner> runTriangles(const std::vector<LightRun>& runs);

}  // namespace platform::gl
