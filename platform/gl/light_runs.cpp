// Bands of rows, each reduced to the columns the bilinear filter can read a lit texel from.
#include "gl/light_runs.h"

#include <algorithm>
#include <cstddef>

namespace platform::gl {

namespace {

// Rows a band spans: fewer, taller bands make fewer quads but cover more black.
constexpr int kBand = 16;
// Runs closer than this are drawn as one: a quad costs more than a few black texels.
constexpr int kJoin = 16;

bool lit(const unsigned char* texel, Shows shows) {
    return texel[0] != 0 || texel[1] != 0 || texel[2] != 0 || (shows == Shows::Anything && texel[3] != 0);
}

}  // namespace

std::vector<LightRun> lightRuns(int width, int height, const unsigned char* rgba, int reach, Shows shows) {
    std::vector<LightRun> runs;
    if (width <= 0 || height <= 0) return runs;
    auto w = std::size_t(width);
    // Each row's lit columns, once.
    std::vector<unsigned char> litRows(w * std::size_t(height));
    for (std::size_t i = 0; i < litRows.size(); ++i) litRows[i] = lit(rgba + i * 4, shows) ? 1 : 0;
    std::vector<unsigned char> columns(w);
    for (int v0 = 0; v0 < height; v0 += kBand) {
        int v1 = std::min(v0 + kBand, height);
        std::fill(columns.begin(), columns.end(), 0);
        // A sample in rows [v0, v1) reads from row v0 - reach to row v1 - 1 + reach, and as far
        // to each side.
        for (int row = v0 - reach; row < v1 + reach; ++row) {
            const unsigned char* lits = litRows.data() + std::size_t(((row % height) + height) % height) * w;
            for (int x = 0; x < width; ++x) {
                if (!lits[x]) continue;
                for (int dx = -reach; dx <= reach; ++dx) columns[std::size_t((((x + dx) % width) + width) % width)] = 1;
            }
        }
        std::size_t first = runs.size();
        for (int x = 0; x < width;) {
            if (!columns[std::size_t(x)]) {
                ++x;
                continue;
            }
            int u0 = x;
            while (x < width && columns[std::size_t(x)]) ++x;
            if (runs.size() > first && u0 - runs.back().u1 < kJoin)
                runs.back().u1 = x;
            else
                runs.push_back({u0, x, v0, v1});
        }
    }
    return runs;
}

}  // namespace platform::gl
