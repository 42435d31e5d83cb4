// Shared painting toolkit: PRNG, float canvas, noise, light splats, Cairo bridges and PNG output.
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art {

namespace {
constexpr float kPi = 3.14159265358979f;
}

// ---------------------------------------------------------------- random numbers

uint64_t Rng::next() {
    // The state advances by an odd constant, so it passes through all 2^64 values before
    // repeating, and a zero seed works as well as another. The shifts and multiplies below
    // scramble only the returned copy, not the state.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double's mantissa holds, and scales them by 2^-53. The
// result can be 0 but never reaches 1, which below() relies on to stay under n.
double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

int Rng::below(int n) { return static_cast<int>(uniform() * n); }

// ---------------------------------------------------------------- colour and maths

Color hex(uint32_t rgb) { return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f}; }

Color mix(Color a, Color b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// Passing e0 greater than e1 gives a falling edge: with e0 = 1, e1 = 0 and x = 0.25, t is 0.75 and
// the result about 0.84. Equal edges would divide by zero.
float smoothstep(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.f - 2.f * t);
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// ---------------------------------------------------------------- canvas

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}

// The shader gets pixel centres, so the first pixel is sampled at (0.5, 0.5). It must return
// premultiplied colour, as the blending methods below assume.
void Canvas::shade(const std::function<Pixel(float, float)>& shader) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) at(x, y) = shader(x + 0.5f, y + 0.5f);
}

// Colours are premultiplied: s.r already contains s.a, so only the destination is weighted.
// Coordinates outside the canvas are dropped, which lets callers draw across the edges.
void Canvas::over(int x, int y, Pixel s) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Pixel& d = at(x, y);
    float k = 1.f - s.a;
    d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
}

void Canvas::add(int x, int y, Color c, float v) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Pixel& d = at(x, y);
    // Colour may climb above 1 where lights overlap. The excess is kept for later blending and
    // blurring and is cut only when quantize() runs at save time, whereas alpha is capped here.
    d.r += c.r * v;
    d.g += c.g * v;
    d.b += c.b * v;
    // Light on a transparent layer must carry its own coverage, else straight-alpha PNG loses it.
    d.a = std::min(1.f, std::max({d.a + v * (1.f - d.a), d.r, d.g, d.b}));
}

// Pixels are paired by index alone, so src must have the same width and height as this canvas.
// Opacity scales the source's colour and alpha together to keep it premultiplied. The same holds
// for the two variants below.
void Canvas::composite(const Canvas& src, float opacity) {
    for (size_t i = 0; i < px_.size(); ++i) {
        const Pixel& s = src.px_[i];
        Pixel& d = px_[i];
        float sa = s.a * opacity, k = 1.f - sa;
        d = {s.r * opacity + d.r * k, s.g * opacity + d.g * k, s.b * opacity + d.b * k, sa + d.a * k};
    }
}

void Canvas::compositeAdd(const Canvas& src, float opacity) {
    for (size_t i = 0; i < px_.size(); ++i) {
        const Pixel& s = src.px_[i];
        Pixel& d = px_[i];
        d.r += s.r * opacity;
        d.g += s.g * opacity;
        d.b += s.b * opacity;
        d.a = std::min(1.f, std::max({d.a + s.a * opacity * (1.f - d.a), d.r, d.g, d.b}));
    }
}

// Paints src only where this canvas already has coverage: the source is weighted by d.a and the
// destination alpha is left as it was, so the silhouette does not grow.
void Canvas::compositeAtop(const Canvas& src, float opacity) {
    for (size_t i = 0; i < px_.size(); ++i) {
        const Pixel& s = src.px_[i];
        Pixel& d = px_[i];
        float k = 1.f - s.a * opacity;
        d = {s.r * opacity * d.a + d.r * k, s.g * opacity * d.a + d.g * k, s.b * opacity * d.a + d.b * k, d.a};
    }
}

void Canvas::scaleAlpha(float k) {
    for (Pixel& p : px_) p = {p.r * k, p.g * k, p.b * k, p.a * k};
}

// Replaces the colour but keeps the coverage, multiplying by alpha so that the result stays
// premultiplied.
void Canvas::tint(Color c) {
    for (Pixel& p : px_) p = {c.r * p.a, c.g * p.a, c.b * p.a, p.a};
}

void Canvas::flipHorizontal() {
    for (int y = 0; y < h_; ++y)
        std::reverse(px_.begin() + static_cast<long>(y) * w_, px_.begin() + static_cast<long>(y + 1) * w_);
}

namespace {

// Three box passes approximate a gaussian closely and cost O(n) whatever the radius.
std::vector<int> boxSizes(float sigma) {
    const int n = 3;
    // Picks odd widths, so that each box has a centre pixel, and mixes two neighbouring sizes to
    // come close to the wanted variance. For sigma 2, ideal is about 4.12, wl becomes 3 and wu 5;
    // mIdeal is 1.5, m rounds to 2, and the sizes are 3, 3, 5.
    float ideal = std::sqrt(12.f * sigma * sigma / n + 1.f);
    int wl = static_cast<int>(std::floor(ideal));
    if (wl % 2 == 0) --wl;
    int wu = wl + 2;
    float mIdeal = (12.f * sigma * sigma - n * wl * wl - 4.f * n * wl - 3.f * n) / (-4.f * wl - 4.f);
    int m = static_cast<int>(std::lround(mIdeal));
    std::vector<int> sizes;
    sizes.reserve(n);
    for (int i = 0; i < n; ++i) sizes.push_back(i < m ? wl : wu);
    return sizes;
}

// The buffers box filtering reuses from line to line.
struct BoxScratch {
    std::vector<double> pre;
    std::vector<Pixel> tmp;
};

// Box-filters one line of `len` pixels spaced `stride` apart.
void boxLine(Pixel* line, int len, int stride, int radius, bool wrap, BoxScratch& scratch) {
    std::vector<double>& pre = scratch.pre;
    std::vector<Pixel>& tmp = scratch.tmp;
    // The line is extended by radius pixels at both ends, so the window of the first and last
    // pixel is always full and the divisor stays constant.
    int ext = len + 2 * radius;
    // Prefix sums per channel: entry i holds the total of the first i extended pixels. Any window
    // sum is then one subtraction whatever its width. Doubles keep that subtraction accurate on
    // long lines.
    pre.assign(static_cast<size_t>(ext + 1) * 4, 0.0);
    for (int i = 0; i < ext; ++i) {
        int j = i - radius;
        // Wrapping takes the remainder twice because % keeps the sign in C++ and j starts at
        // -radius, which may be below -len. Without wrapping, the edge pixel is repeated, so
        // borders do not darken.
        if (wrap)
            j = ((j % len) + len) % len;
        else
            j = std::clamp(j, 0, len - 1);
        const Pixel& p = line[static_cast<long>(j) * stride];
        double* a = &pre[static_cast<size_t>(i) * 4];
        double* b = &pre[static_cast<size_t>(i + 1) * 4];
        b[0] = a[0] + p.r;
        b[1] = a[1] + p.g;
        b[2] = a[2] + p.b;
        b[3] = a[3] + p.a;
    }
    tmp.resize(len);
    double inv = 1.0 / (2 * radius + 1);
    for (int x = 0; x < len; ++x) {
        const double* a = &pre[static_cast<size_t>(x) * 4];
        // Pixel x sits at x + radius in the extended line, so its window covers entries x to x + 2
        // * radius. With radius 1, pixel 0 takes sums 3 minus 0, which is the left neighbour,
        // itself and the right neighbour.
        const double* b = &pre[static_cast<size_t>(x + 2 * radius + 1) * 4];
        tmp[x] = {static_cast<float>((b[0] - a[0]) * inv), static_cast<float>((b[1] - a[1]) * inv),
                  static_cast<float>((b[2] - a[2]) * inv), static_cast<float>((b[3] - a[3]) * inv)};
    }
    for (int x = 0; x < len; ++x) line[static_cast<long>(x) * stride] = tmp[x];
}

}  // namespace

void Canvas::blur(float sigma, bool wrap) {
    // A sigma this small leaves the canvas untouched.
    if (sigma <= 0.3f) return;
    BoxScratch scratch;
    for (int size : boxSizes(sigma)) {
        int r = (size - 1) / 2;
        // A box of width 1 would change nothing, so that pass is skipped.
        if (r <= 0) continue;
        // The two-dimensional box is separable: rows are filtered first with neighbours 1 apart,
        // then columns with neighbours w_ apart, in the same buffer.
        for (int y = 0; y < h_; ++y) boxLine(&at(0, y), w_, 1, r, wrap, scratch);
        for (int x = 0; x < w_; ++x) boxLine(&at(x, 0), h_, w_, r, wrap, scratch);
    }
}

// ---------------------------------------------------------------- lights

namespace {

// Fraction of a unit gaussian (centre c, sigma s) that falls in pixel [i, i+1), rescaled so a
// wide blob peaks at 1: this keeps tiny stars' brightness right whatever their sub-pixel offset.
float pixelGauss(int i, float c, float s) {
    // The difference of two erf values integrates the gaussian over the pixel instead of sampling
    // it. For s = 0.5 centred in a pixel the area is about 0.68 and the result about 0.86. s must
    // be above zero.
    float k = 1.f / (s * std::sqrt(2.f));
    float area = 0.5f * (std::erf((i + 1 - c) * k) - std::erf((i - c) * k));
    return area * s * std::sqrt(2.f * kPi);
}

int wrapIndex(int i, int n) { return ((i % n) + n) % n; }

}  // namespace

void splat(Canvas& c, float cx, float cy, float sigma, Light light, bool wrap) {
    // At 3.5 sigma the profile has dropped to about 0.002 of its peak, so the square cut-off is
    // hard to see. The extra pixel covers the fraction of the centre lost by floor().
    int rad = static_cast<int>(std::ceil(sigma * 3.5f)) + 1;
    int x0 = static_cast<int>(std::floor(cx)) - rad, x1 = static_cast<int>(std::floor(cx)) + rad;
    int y0 = static_cast<int>(std::floor(cy)) - rad, y1 = static_cast<int>(std::floor(cy)) + rad;
    for (int y = y0; y <= y1; ++y) {
        float gy = pixelGauss(y, cy, sigma);
        if (gy < 1e-4f) continue;
        for (int x = x0; x <= x1; ++x) {
            float v = light.amp * gy * pixelGauss(x, cx, sigma);
            if (v < 1e-4f) continue;
            // Only the target index is wrapped, after the weight has been computed from the
            // unwrapped x and y. Light leaving one edge thus enters at the opposite one, keeping
            // the picture tileable; without wrap, add() drops it.
            int px = wrap ? wrapIndex(x, c.width()) : x;
            int py = wrap ? wrapIndex(y, c.height()) : y;
            c.add(px, py, light.col, v);
        }
    }
}

void crossFlare(Canvas& c, float cx, float cy, Streak streak, Light light, bool wrap) {
    const float length = streak.length, thickness = streak.thickness;
    const Color col = light.col;
    const float amp = light.amp;
    int len = static_cast<int>(std::ceil(length));
    int th = static_cast<int>(std::ceil(thickness * 3.f)) + 1;
    for (int d = -len; d <= len; ++d) {
        // Distance along the arm is taken from the whole-pixel centre, so both directions match:
        // for length 16, d = 0 and d = -1 both give t of about 0.03, while d = 16 exceeds 1 and is
        // skipped.
        float t = std::abs(d + 0.5f) / length;
        if (t >= 1.f) continue;
        // Streak fades smoothly to zero at its tip and narrows a little as it goes.
        float fall = std::pow(1.f - t, 2.5f);
        float s = thickness * (1.f - 0.5f * t);
        for (int o = -th; o <= th; ++o) {
            // One loop draws both arms: point a runs horizontally with o as its offset across, and
            // b swaps the two roles. Both arms add light where they cross, which makes the middle
            // brighter.
            int xa = static_cast<int>(std::floor(cx)) + d, ya = static_cast<int>(std::floor(cy)) + o;
            int xb = static_cast<int>(std::floor(cx)) + o, yb = static_cast<int>(std::floor(cy)) + d;
            float vh = amp * fall * pixelGauss(ya, cy, s);
            float vv = amp * fall * pixelGauss(xb, cx, s);
            // Wrapping must follow the pixelGauss() calls, which measure the distance to the real
            // centre; a wrapped index would put pixels past the edge far from it and lose them.
            if (wrap) {
                xa = wrapIndex(xa, c.width());
                ya = wrapIndex(ya, c.height());
                xb = wrapIndex(xb, c.width());
                yb = wrapIndex(yb, c.height());
            }
            if (vh > 1e-4f) c.add(xa, ya, col, vh);
            if (vv > 1e-4f) c.add(xb, yb, col, vv);
        }
    }
}

// Stops must be non-empty and sorted by strictly rising t, because segment lengths and tangents
// divide by differences of t. Values outside the range take the nearest end colour.
Color ramp(const std::vector<Stop>& stops, float t) {
    // Cubic Hermite through the stops (Catmull-Rom tangents): unlike per-segment smoothstep it has
    // no flat plateaus at the stops, which the eye would read as bands in a large sky.
    const size_t n = stops.size();
    if (t <= stops.front().t) return stops.front().c;
    if (t >= stops.back().t) return stops.back().c;
    // The two returns above leave t strictly between the first and last stop, so this search
    // always ends with i between 1 and n - 1.
    size_t i = 1;
    while (stops[i].t < t) ++i;
    const Stop &a = stops[i - 1], &b = stops[i];
    float h = b.t - a.t, u = (t - a.t) / h;
    // The slope at a stop is taken between its two neighbours. At the first and last stop, which
    // lack one neighbour, the stop itself stands in and the slope becomes one-sided.
    auto tangent = [&](size_t k) {
        size_t lo = k == 0 ? 0 : k - 1, hi = k + 1 >= n ? n - 1 : k + 1;
        float dt = stops[hi].t - stops[lo].t;
        Color d = stops[hi].c + stops[lo].c * -1.f;
        return d * (1.f / dt);
    };
    // Slopes are per unit of t, but the Hermite weights work on u, which runs from 0 to 1 over the
    // segment, hence the factor h.
    Color ma = tangent(i - 1) * h, mb = tangent(i) * h;
    float u2 = u * u, u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    Color c = a.c * h00 + ma * h10 + b.c * h01 + mb * h11;
    // The cubic can swing past its stops, so negative channels are cut to zero. Overshoot above 1
    // is left for the caller or for saving.
    return {std::max(c.r, 0.f), std::max(c.g, 0.f), std::max(c.b, 0.f)};
}

// Runs from dark brown through a near-white glint at 0.42 and back to the same brown, so a sweep
// across a shape reads as rounded metal. The stops are built once, on the first call.
Color goldRamp(float t) {
    static const std::vector<Stop> stops = {{0.00f, hex(0x3e2810)}, {0.12f, hex(0x8a5f24)}, {0.26f, hex(0xd4a650)},
                                            {0.36f, hex(0xf6dc95)}, {0.42f, hex(0xfff1c8)}, {0.52f, hex(0xefcd7a)},
                                            {0.72f, hex(0xc69544)}, {0.90f, hex(0x7a5220)}, {1.00f, hex(0x3e2810)}};
    return ramp(stops, clamp01(t));
}

void sprinkleStars(Canvas& c, Rng& rng, Sprinkle stars, const std::function<float(float, float)>& density, bool wrap) {
    const int count = stars.count;
    const float amp_lo = stars.amp.lo, amp_hi = stars.amp.hi, sigma_lo = stars.sigma.lo, sigma_hi = stars.sigma.hi;
    int placed = 0, tries = 0;
    // The limit of 50 tries per star ends the loop even if density is zero almost everywhere, in
    // which case fewer than count stars are placed.
    while (placed < count && tries < count * 50) {
        ++tries;
        float x = static_cast<float>(rng.uniform() * c.width());
        float y = static_cast<float>(rng.uniform() * c.height());
        float keep = static_cast<float>(rng.uniform());
        float u = static_cast<float>(rng.uniform());
        float s = static_cast<float>(rng.range(sigma_lo, sigma_hi));
        Color col = starColor(rng);
        // All random draws for a candidate are made before this test, so a rejected one uses as
        // many as an accepted one. Changing density therefore does not shift the later candidates.
        // An empty density function accepts them all.
        if (density && keep > density(x, y)) continue;
        // Cubing u makes faint stars common and bright ones rare: with amplitudes from 0.1 to 1,
        // the median u of 0.5 gives only about 0.21.
        splat(c, x, y, s, {col, amp_lo + (amp_hi - amp_lo) * u * u * u}, wrap);
        ++placed;
    }
}

// Layers a nearly white core, two wider and much fainter halos in the star's colour, and a cross
// flare. Flare thickness grows with the square root of size, so larger stars get relatively finer
// rays: size 4 quadruples the length but only doubles the thickness.
void brightStar(Canvas& c, float x, float y, float size, Color col, bool wrap) {
    splat(c, x, y, 0.8f * size, {mix(col, {1, 1, 1}, 0.6f), 1.0f}, wrap);
    splat(c, x, y, 3.2f * size, {col, 0.16f}, wrap);
    splat(c, x, y, 9.0f * size, {col, 0.035f}, wrap);
    crossFlare(c, x, y, {16.f * size, 0.55f * std::sqrt(size)}, {mix(col, {1, 1, 1}, 0.4f), 0.45f}, wrap);
}

Color starColor(Rng& rng) {
    static const Color palette[] = {{0.74f, 0.84f, 1.00f}, {0.88f, 0.92f, 1.00f}, {1.f, 1.f, 1.f},      {1.f, 1.f, 1.f},
                                    {1.00f, 0.95f, 0.84f}, {1.00f, 0.87f, 0.70f}, {0.86f, 0.80f, 1.00f}};
    // The argument must equal the number of palette entries. White is listed twice, so it is
    // picked twice as often as each other tint.
    return palette[rng.below(7)];
}

// ---------------------------------------------------------------- noise

namespace {

uint32_t hash2(int x, int y, uint32_t seed) {
    // Casting to unsigned makes negative lattice coordinates and the overflowing products wrap in
    // a defined way, so the same point and seed always give the same value.
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

struct GradTable {
    float gx[32], gy[32];
    GradTable() {
        for (int i = 0; i < 32; ++i) {
            // The half step spreads 32 unit vectors evenly around the circle while keeping them
            // off the axes.
            gx[i] = std::cos(2.f * kPi * (i + 0.5f) / 32.f);
            gy[i] = std::sin(2.f * kPi * (i + 0.5f) / 32.f);
        }
    }
};
const GradTable kGrad;

// This quintic has zero first and second derivatives at 0 and 1, so neighbouring noise cells join
// without visible creases.
float fade(float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); }

}  // namespace

float noise(float x, float y, uint32_t seed, int period) {
    // floor() rather than a cast, which would round negative coordinates towards zero and break
    // the pattern around the origin.
    float fx0 = std::floor(x), fy0 = std::floor(y);
    int ix = static_cast<int>(fx0), iy = static_cast<int>(fy0);
    float dx = x - fx0, dy = y - fy0;
    auto corner = [&](int cx, int cy, float ox, float oy) {
        int hx = ix + cx, hy = iy + cy;
        // Wrapping the lattice corners makes the noise repeat after period units, so x and x +
        // period agree. Zero or less turns repetition off.
        if (period > 0) {
            hx = wrapIndex(hx, period);
            hy = wrapIndex(hy, period);
        }
        // The low five bits choose one of the 32 gradients; the mask must match the table size.
        uint32_t h = hash2(hx, hy, seed) & 31u;
        return kGrad.gx[h] * ox + kGrad.gy[h] * oy;
    };
    float n00 = corner(0, 0, dx, dy), n10 = corner(1, 0, dx - 1, dy);
    float n01 = corner(0, 1, dx, dy - 1), n11 = corner(1, 1, dx - 1, dy - 1);
    float u = fade(dx), v = fade(dy);
    // Unit gradients in two dimensions reach about 0.71 in magnitude, so 1.41 stretches the result
    // to roughly -1 to 1. At lattice points it is zero.
    return 1.41f * lerp(lerp(n00, n10, u), lerp(n01, n11, u), v);
}

float fbm(float x, float y, int octaves, uint32_t seed, int period, float gain) {
    float sum = 0.f, amp = 1.f, norm = 0.f;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed, so the layers do not repeat one another's pattern at
        // doubled scale.
        sum += amp * noise(x, y, seed + 977u * i, period);
        norm += amp;
        amp *= gain;
        x *= 2.f;
        y *= 2.f;
        // The coordinates have doubled, so the period must double too, or the finer octaves would
        // repeat at a smaller distance than the first.
        if (period > 0) period *= 2;
    }
    // Dividing by the summed amplitudes keeps the range of a single noise call: three octaves at
    // gain 0.5 are divided by 1.75. At least one octave is needed, otherwise this is zero over
    // zero.
    return sum / norm;
}

// ---------------------------------------------------------------- Cairo bridge

Canvas rasterize(int w, int h, const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    cairo_destroy(cr);
    // Pending drawing has to reach the memory buffer before its bytes are read directly.
    cairo_surface_flush(s);
    Canvas c(w, h);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        // Rows are addressed by the stride in bytes, which may exceed four times the width. Each
        // pixel is a native-endian word with premultiplied colour, which is also the canvas's
        // form, so no conversion is needed.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t v = row[x];
            c.at(x, y) = {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f,
                          ((v >> 24) & 255) / 255.f};
        }
    }
    cairo_surface_destroy(s);
    return c;
}

namespace {

// 8x8 Bayer thresholds: a regular dither pattern compresses far better in PNG than random noise.
float bayer(int x, int y) {
    static const int m[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                                {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                                {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
    // The half step centres the 64 thresholds, from about 0.008 to 0.992. Being always above 0 and
    // below 1, they leave exact black and exact white unchanged.
    return (m[y & 7][x & 7] + 0.5f) / 64.f;
}

uint32_t quantize(float v, float d) {
    // Adding the threshold before floor() rounds up on a matching share of pixels: 0.5 becomes
    // 127.5, which is stored as 128 where d is at least 0.5 and as 127 elsewhere, averaging out to
    // the true value.
    float q = std::floor(clamp01(v) * 255.f + d);
    return static_cast<uint32_t>(std::clamp(q, 0.f, 255.f));
}

}  // namespace

void savePng(const Canvas& c, const std::filesystem::path& path, bool opaque) {
    int w = c.width(), h = c.height();
    cairo_surface_t* s = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const Pixel& p = c.at(x, y);
            float d = bayer(x, y);
            if (opaque) {
                // Alpha is ignored here, so partly transparent pixels come out as if laid over
                // black.
                row[x] = 0xFF000000u | quantize(p.r, d) << 16 | quantize(p.g, d) << 8 | quantize(p.b, d);
                continue;
            }
            uint32_t a = quantize(p.a, d);
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            // Dither the straight colour, then premultiply by the stored alpha for Cairo.
            float inv = 1.f / std::max(p.a, 1e-6f);
            // With p.r = 0.25, p.a = 0.5 and d = 0.25, the stored alpha is 127, the straight
            // colour 0.5 and the channel 63. The final min keeps the channel from exceeding alpha,
            // which premultiplied data requires.
            auto ch = [&](float v) {
                float straight = clamp01(v * inv);
                uint32_t q = static_cast<uint32_t>(std::floor(straight * a + d));
                return std::min(q, a);
            };
            row[x] = a << 24 | ch(p.r) << 16 | ch(p.g) << 8 | ch(p.b);
        }
    }
    // Cairo must be told that the pixels were changed behind its back before it reads the surface
    // again.
    cairo_surface_mark_dirty(s);
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    // The surface is released before throwing, so a failed write does not leak it.
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path.string() + ": " + cairo_status_to_string(st));
}

// ---------------------------------------------------------------- Cairo helpers

cairo_pattern_t* goldGradient(double x0, double y0, double x1, double y1, double highlight) {
    // The caller owns the returned pattern and must release it with cairo_pattern_destroy().
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    auto stop = [&](double o, uint32_t rgb) {
        Color c = hex(rgb);
        // A highlight above 0.7 pushes the hl + 0.30 stop past the end, so offsets are held within
        // 0 to 1.
        cairo_pattern_add_color_stop_rgb(p, std::clamp(o, 0.0, 1.0), c.r, c.g, c.b);
    };
    double hl = std::clamp(highlight, 0.2, 0.8);
    stop(0.00, 0x5a3a14);
    stop(0.10, 0x9c6c2a);
    stop(hl - 0.14, 0xdcae55);
    stop(hl - 0.05, 0xf3d68f);
    stop(hl, 0xfff1c8);
    stop(hl + 0.08, 0xefcd7a);
    stop(hl + 0.30, 0xd2a24c);
    stop(0.88, 0x966829);
    stop(1.00, 0x4a3012);
    return p;
}

void setFont(cairo_t* cr, const char* family, double size, bool italic, bool bold) {
    cairo_select_font_face(cr, family, italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    // With hinting off, outlines and advances are not snapped to whole pixels, so letter spacing
    // stays even and text keeps its proportions at different sizes.
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

namespace {

std::vector<std::string> utf8Chars(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length: 0xC3 shifted by 5 is 6, so two bytes, and 0xE2
        // shifted by 4 is 14, so three. The input should be valid UTF-8; substr() shortens a
        // sequence cut off at the end.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

double spacedTextWidth(cairo_t* cr, const std::string& utf8, double spacing) {
    double w = 0;
    auto chars = utf8Chars(utf8);
    for (const auto& ch : chars) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, ch.c_str(), &e);
        w += e.x_advance + spacing;
    }
    // Spacing goes only between characters, so the last gap is removed: three advances of 10 with
    // spacing 2 give 34. The font must already be set on cr.
    return chars.empty() ? 0 : w - spacing;
}

void spacedTextPath(cairo_t* cr, double x, double y, const std::string& utf8, double spacing) {
    for (const auto& ch : utf8Chars(utf8)) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, ch.c_str(), &e);
        // An explicit move per character applies the spacing and overrides the current point left
        // by the previous glyph. Advances are summed as in spacedTextWidth(), so measured and
        // drawn widths agree. The path is only added, not filled.
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, ch.c_str());
        x += e.x_advance + spacing;
    }
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limiting the radius to half the shorter side stops opposite corners from overlapping; a very
    // large r yields a pill shape.
    r = std::min({r, w / 2, h / 2});
    // Starts afresh, otherwise the first arc would be joined by a line to any earlier current
    // point. The straight sides come from Cairo linking one arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, StarRadii radii, int points, double rotation) {
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? radii.outer : radii.inner;
        // Subtracting a quarter turn points the first outer tip upwards, as y grows downwards.
        // Tips and notches alternate at half the tip spacing: five points give ten vertices 36
        // degrees apart.
        double a = rotation - kPi / 2 + i * kPi / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

Canvas downscale(const Canvas& src, int w, int h) {
    Canvas out(w, h);
    float sx = float(src.width()) / w, sy = float(src.height()) / h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Averages the block of source pixels under each output pixel, cut at whole pixels:
            // shrinking 5 to 2 gives columns 0 to 1 and 2 to 4. The max() guarantees at least one
            // source pixel, so enlarging repeats pixels instead of dividing by zero.
            int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
            int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
            Pixel sum{0, 0, 0, 0};
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx) {
                    const Pixel& p = src.at(xx, yy);
                    sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
                }
            float n = float((x1 - x0) * (y1 - y0));
            // Averaging premultiplied values weights colour by coverage, so transparent pixels do
            // not tint the edges.
            out.at(x, y) = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
        }
    }
    return out;
}

}  // namespace art
