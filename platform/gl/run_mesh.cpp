// Each run split along its two edges at the run ends of the bands beside it, then zipped into
// triangles between its two edges.
#include "gl/run_mesh.h"

#include <algorithm>
#include <cstddef>

namespace platform::gl {

namespace {

struct Band {
    std::size_t first, last;
};

// The run ends of a band on the line v (its edge there), strictly between u0 and u1.
void endsOn(const std::vector<LightRun>& runs, const Band& band, int v, int u0, int u1, std::vector<int>& out) {
    for (std::size_t i = band.first; i < band.last; ++i) {
        const LightRun& r = runs[i];
        if (r.v0 != v && r.v1 != v) return;
        for (int end : {r.u0, r.u1})
            if (end > u0 && end < u1) out.push_back(end);
    }
}

}  // namespace

std::vector<RunCorner> runTriangles(const std::vector<LightRun>& runs) {
    std::vector<Band> bands;
    for (std::size_t i = 0; i < runs.size();) {
        std::size_t j = i;
        while (j < runs.size() && runs[j].v0 == runs[i].v0) ++j;
        bands.push_back({i, j});
        i = j;
    }
    std::vector<RunCorner> out;
    std::vector<int> low, high;
    for (std::size_t b = 0; b < bands.size(); ++b)
        for (std::size_t i = bands[b].first; i < bands[b].last; ++i) {
            const LightRun& r = runs[i];
            low.assign({r.u0, r.u1});
            high.assign({r.u0, r.u1});
            if (b > 0) endsOn(runs, bands[b - 1], r.v0, r.u0, r.u1, low);
            if (b + 1 < bands.size()) endsOn(runs, bands[b + 1], r.v1, r.u0, r.u1, high);
            for (std::vector<int>* edge : {&low, &high}) {
                std::sort(edge->begin(), edge->end());
                edge->erase(std::unique(edge->begin(), edge->end()), edge->end());
            }
            // Zipped: each step takes the next vertex along whichever edge has the nearer one.
            std::size_t a = 0, c = 0;
            while (a + 1 < low.size() || c + 1 < high.size()) {
                if (a + 1 < low.size() && (c + 1 == high.size() || low[a + 1] <= high[c + 1])) {
                    out.insert(out.end(), {{low[a], r.v0}, {low[a + 1], r.v0}, {high[c], r.v1}});
                    ++a;
                } else {
                    out.insert(out.end(), {{high[c], r.v1}, {high[c + 1], r.v1}, {low[a], r.v0}});
                    ++c;
                }
            }
        }
    return out;
}

}  // namespace platform::gl
