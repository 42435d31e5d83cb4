// Painters for the crystal ball and its gold stand, shared by the logo, the icon and stand.png.
#include "crystal.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979;
// Vertical squash of every rim ellipse: the stand is seen from slightly above.
constexpr double kTilt = 0.18;

float smoothbox(float v, float lo, float hi, float soft) {
    return smoothstep(lo - soft, lo + soft, v) * (1.f - smoothstep(hi - soft, hi + soft, v));
}

// The key light's half vector, for the Blinn highlight.
struct HalfVector {
    float x, y, z;
};

// The glass and the mist inside it at (dx, dy) in units of the radius, r from the centre.
Color glassAt(float dx, float dy, float r, uint32_t seed, const HalfVector& half) {
    const Color deep = hex(0x030312), navy = hex(0x1a1454), violet = hex(0x8447e0);
    const Color blue = hex(0x4a78ff), magenta = hex(0xc060e0), core = hex(0xe6dcff);
    const Color rimc = hex(0x9aa8ff), warm = hex(0xf0c879);
    const float hx = half.x, hy = half.y, hz = half.z;
    float rr = std::min(r, 0.9999f);
    float nz = std::sqrt(1.f - rr * rr);
    float ux = r > 1e-5f ? dx / r : 0.f, uy = r > 1e-5f ? dy / r : 0.f;

    // Inner mist: domain-warped fbm swirled more towards the rim, like smoke in glass.
    float sw = 1.9f * (1.f - rr);
    float sx = dx * std::cos(sw) - dy * std::sin(sw), sy = dx * std::sin(sw) + dy * std::cos(sw);
    float u = sx * 1.7f + 3.1f, v = sy * 1.7f + 7.3f;
    float wx = fbm(u + 5.2f, v + 1.3f, 4, seed + 11), wy = fbm(u + 1.7f, v + 9.2f, 4, seed + 23);
    float mist = fbm(u + 0.9f * wx, v + 0.9f * wy, 5, seed);
    float m = smoothstep(-0.05f, 0.55f, mist);
    float ridge = std::pow(1.f - std::abs(mist), 10.f);  // thin bright filaments in the smoke
    float hue = 0.5f + 0.5f * fbm(u * 0.6f + 2.f, v * 0.6f, 3, seed + 5);

    Color col = mix(deep, navy, std::pow(nz, 0.6f));
    float g = std::exp(-(dx * dx + (dy - 0.12f) * (dy - 0.12f)) / 0.22f);
    col = col + violet * (g * 0.6f);
    col = col + mix(blue, magenta, hue) * (std::pow(m, 1.2f) * (0.28f + 0.8f * g));
    col = col + hex(0xc8b8ff) * (ridge * (0.08f + 0.3f * g));
    float k = std::exp(-(dx * dx + (dy - 0.1f) * (dy - 0.1f)) / 0.02f);
    col = col + core * (k * 0.5f + m * k * 0.35f);

    // Thick glass near the edge refracts the dark surroundings: a dim band, then the rim.
    float band = smoothstep(0.78f, 0.93f, rr) * (1.f - smoothstep(0.95f, 1.0f, rr));
    col = col * (1.f - 0.3f * band);
    // Fresnel rim, stronger on the lower right where light passing through exits.
    float f = std::pow(1.f - nz, 4.f);
    float back = std::max(0.f, ux * 0.55f + uy * 0.65f);
    col = col + rimc * (f * (0.45f + 1.1f * back));
    col = col + Color{0.8f, 0.82f, 1.f} * (0.35f * smoothstep(0.965f, 0.995f, rr));
    // Caustic: the sphere focuses the key light into a crescent on the far inner side.
    float caus = std::exp(-std::pow((rr - 0.8f) / 0.075f, 2.f)) * std::pow(back, 3.f);
    col = col + hex(0xffd9f0) * (caus * 0.3f);

    // Reflections use the mirror direction, so the window shape bends over the surface.
    float rx = 2.f * nz * dx, ry = 2.f * nz * dy;
    float window = smoothbox(rx, -0.9f, -0.5f, 0.025f) * smoothbox(ry, -0.98f, -0.6f, 0.025f);
    float mullion = 1.f - 0.75f * smoothbox(rx, -0.7f, -0.665f, 0.012f);
    float fadev = 0.35f + 0.65f * smoothstep(-0.55f, -1.0f, ry);
    col = col + Color{0.86f, 0.88f, 1.f} * (window * mullion * fadev * 0.2f);
    // Crescent sheen hugging the upper-left rim, the classic mark of a polished sphere.
    float o = std::sqrt((dx - 0.06f) * (dx - 0.06f) + (dy - 0.08f) * (dy - 0.08f));
    float cres = smoothstep(0.93f, 0.955f, o) * (1.f - smoothstep(0.975f, 0.99f, rr));
    float facing = std::pow(std::max(0.f, -(ux * 0.6f + uy * 0.8f)), 3.f);
    col = col + Color{0.9f, 0.9f, 1.f} * (cres * facing * 0.55f);
    // Warm bounce from the gold stand below.
    col = col + warm * (0.16f * smoothstep(0.55f, 0.95f, ry) * smoothstep(0.15f, 0.7f, rr));

    float sp = std::max(0.f, dx * hx + dy * hy + nz * hz);
    col = col + Color{1.f, 1.f, 1.f} * (std::pow(sp, 220.f) * 1.6f + std::pow(sp, 30.f) * 0.08f);

    // Soft-knee tone map keeps highlights round instead of clipping flat.
    col = {1.f - std::exp(-col.r * 1.15f), 1.f - std::exp(-col.g * 1.15f), 1.f - std::exp(-col.b * 1.15f)};
    return col;
}

// A few motes of light drifting in the mist.
void addMotes(Canvas& c, float cx, float cy, float R, uint32_t seed) {
    Rng rng(seed * 7919ull + 3);
    for (int i = 0; i < 34; ++i) {
        float a = static_cast<float>(rng.range(0, 2 * kPi));
        float d = static_cast<float>(std::sqrt(rng.uniform()) * 0.72);
        float px = cx + std::cos(a) * d * R, py = cy + std::sin(a) * d * R;
        float s = static_cast<float>(rng.range(0.004, 0.008)) * R;
        float amp = static_cast<float>(rng.range(0.25, 0.8)) * (1.f - d);
        splat(c, px, py, s, {hex(0xe8e0ff), amp});
    }
}

}  // namespace

void paintCrystalBall(Canvas& c, float cx, float cy, float R, uint32_t seed) {
    const Color aura = hex(0x7450e0);
    // Light from the upper left; the half vector gives a Blinn highlight.
    float lx = -0.5f, ly = -0.62f, lz = 0.6f;
    float ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    float hx = lx / ll, hy = ly / ll, hz = lz / ll + 1.f;
    float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    hx /= hl, hy /= hl, hz /= hl;
    const HalfVector half{hx, hy, hz};

    int x0 = std::max(0, static_cast<int>(cx - R * 1.7f)),
        x1 = std::min(c.width(), static_cast<int>(cx + R * 1.7f) + 1);
    int y0 = std::max(0, static_cast<int>(cy - R * 1.7f)),
        y1 = std::min(c.height(), static_cast<int>(cy + R * 1.7f) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float dx = (x + 0.5f - cx) / R, dy = (y + 0.5f - cy) / R;
            float r2 = dx * dx + dy * dy, r = std::sqrt(r2);
            // Aura: a soft violet halo so the ball never looks cut out.
            float halo = 0.30f * std::exp(-std::pow((r - 0.98f) / 0.22f, 2.f)) * smoothstep(0.9f, 1.02f, r);
            if (halo > 0.002f) c.over(x, y, premul(aura, halo));
            float cov = clamp01((1.f - r) * R + 0.5f);
            if (cov <= 0.f) continue;

            Color col = glassAt(dx, dy, r, seed, half);
            c.over(x, y, premul(col, cov));
        }
    }
    addMotes(c, cx, cy, R, seed);
}

namespace {

struct Segment {
    double y0, hw0, y1, hw1;       // top and bottom of the profile, in stand units
    double c1w, c1y, c2w, c2y;     // bezier controls of the right-hand profile
    double dark_top, dark_bottom;  // vertical shading: undersides face away from the light
    bool face;                     // draw the top face (a ledge visible from above)
};

// Profile from top to bottom: rim lip, bowl, bead, neck, knob, neck, flared foot, plinth, base.
const Segment kStand[] = {
    {0, 152, 12, 146, 152, 4, 149, 10, 0.0, 0.15, true},
    {12, 146, 86, 44, 143, 45, 95, 84, 0.0, 0.35, false},
    {86, 44, 100, 44, 64, 87, 64, 99, 0.0, 0.3, false},
    {100, 32, 128, 26, 25, 110, 23, 120, 0.35, 0.2, false},
    {128, 26, 150, 24, 56, 131, 54, 149, 0.0, 0.3, false},
    {150, 22, 164, 28, 19, 156, 22, 162, 0.4, 0.25, false},
    {164, 28, 204, 140, 30, 192, 64, 202, 0.3, 0.0, false},
    {204, 148, 220, 148, 152, 208, 152, 216, 0.0, 0.35, true},
    {220, 160, 236, 162, 165, 224, 165, 232, 0.0, 0.35, true},
};

void halfEllipse(cairo_t* cr, double cx, double y, double hw, bool upper, bool left_to_right) {
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, hw, std::max(hw * kTilt, 0.01));
    if (upper) {
        if (left_to_right)
            cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
        else
            cairo_arc_negative(cr, 0, 0, 1, 2 * kPi, kPi);
    } else {
        if (left_to_right)
            cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
        else
            cairo_arc(cr, 0, 0, 1, 0, kPi);
    }
    cairo_restore(cr);
}

void fullEllipse(cairo_t* cr, double cx, double y, double hw) {
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, hw, hw * kTilt);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

double bez(double a, double b, double c, double d, double t) {
    double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

// Silhouette of one turned segment: top arc, right profile, bottom front arc, left profile.
void segmentPath(cairo_t* cr, const Segment& s, double cx, double oy, double k, bool top_front) {
    double y0 = oy + s.y0 * k, y1 = oy + s.y1 * k;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s.hw0 * k, y0);
    halfEllipse(cr, cx, y0, s.hw0 * k, !top_front, true);
    cairo_curve_to(cr, cx + s.c1w * k, oy + s.c1y * k, cx + s.c2w * k, oy + s.c2y * k, cx + s.hw1 * k, y1);
    halfEllipse(cr, cx, y1, s.hw1 * k, false, false);
    cairo_curve_to(cr, cx - s.c2w * k, oy + s.c2y * k, cx - s.c1w * k, oy + s.c1y * k, cx - s.hw0 * k, y0);
    cairo_close_path(cr);
}

void fillMetal(cairo_t* cr, const Segment& s, double cx, double oy, double k) {
    double hw = std::max({s.hw0, s.hw1, s.c1w, s.c2w}) * k;
    cairo_pattern_t* g = goldGradient(cx - hw, 0, cx + hw, 0, 0.34);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_pattern_t* v = cairo_pattern_create_linear(0, oy + s.y0 * k, 0, oy + s.y1 * k);
    cairo_pattern_add_color_stop_rgba(v, 0, 0.12, 0.05, 0.0, s.dark_top);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.12, 0.05, 0.0, s.dark_bottom);
    cairo_set_source(cr, v);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(v);
}

// A colour with its opacity, as Cairo takes it.
struct Rgba {
    double r, g, b, a;
};

void strokeFrontArc(cairo_t* cr, double cx, double y, double hw, double width, const Rgba& colour) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - hw, y);
    halfEllipse(cr, cx, y, hw, false, true);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Embossed lobes (gadroons) following the bowl's surface, fading towards the silhouette.
void gadroons(cairo_t* cr, const Segment& s, double cx, double oy, double k) {
    const int lobes = 18;
    for (int i = 0; i < lobes; ++i) {
        double th = (i + 0.5) * 2 * kPi / lobes;
        double facing = std::sin(th);
        if (facing <= 0.2) continue;  // lobes at the silhouette would draw over its edge
        for (int pass = 0; pass < 2; ++pass) {
            double a = th + (pass ? 0.07 : 0.0);
            cairo_new_path(cr);
            for (int j = 0; j <= 24; ++j) {
                double t = 0.06 + 0.86 * j / 24.0;
                double hw = bez(s.hw0, s.c1w, s.c2w, s.hw1, t) * k;
                double yy = oy + bez(s.y0, s.c1y, s.c2y, s.y1, t) * k;
                double x = cx + hw * std::cos(a), y = yy + hw * kTilt * std::sin(a);
                if (j == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            double alpha = std::pow(facing, 0.7);
            if (pass == 0)
                cairo_set_source_rgba(cr, 0.22, 0.12, 0.02, 0.45 * alpha);
            else
                cairo_set_source_rgba(cr, 1.0, 0.95, 0.78, 0.35 * alpha);
            cairo_set_line_width(cr, 1.6 * k);
            cairo_stroke(cr);
        }
    }
}

// Row of small bright beads around a band, the usual jeweller's detail on a rim.
void beads(cairo_t* cr, double cx, double y, double hw, double k, int count) {
    for (int i = 0; i < count; ++i) {
        double th = (i + 0.5) * 2 * kPi / count;
        double facing = std::sin(th);
        if (facing <= 0.3) continue;
        double x = cx + hw * std::cos(th), yy = y + hw * kTilt * facing;
        double r = 2.1 * k * (0.6 + 0.4 * facing);
        cairo_new_path(cr);
        cairo_arc(cr, x, yy + 0.6 * k, r, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0.2, 0.1, 0.0, 0.5 * facing);
        cairo_fill(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.35, yy - r * 0.35, 0, x, yy, r);
        cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.97, 0.85, facing);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 0.93, 0.76, 0.4, facing);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.55, 0.36, 0.12, facing);
        cairo_arc(cr, x, yy, r, 0, 2 * kPi);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

void topFace(cairo_t* cr, double cx, double y, double hw) {
    fullEllipse(cr, cx, y, hw);
    cairo_pattern_t* g = goldGradient(cx - hw, y - hw * kTilt, cx + hw * 0.6, y + hw * kTilt, 0.45);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // The far half of a ledge catches less light than the near edge.
    cairo_pattern_t* v = cairo_pattern_create_linear(0, y - hw * kTilt, 0, y + hw * kTilt);
    cairo_pattern_add_color_stop_rgba(v, 0, 0.1, 0.04, 0.0, 0.35);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.1, 0.04, 0.0, 0.0);
    cairo_set_source(cr, v);
    cairo_fill(cr);
    cairo_pattern_destroy(v);
}

}  // namespace

double standRimHalfwidth(double scale) { return 152 * scale; }

void drawStand(cairo_t* cr, double cx, double rim_y, double k, bool front_lip_only) {
    cairo_save(cr);
    const int n = static_cast<int>(sizeof(kStand) / sizeof(kStand[0]));
    // Bottom up, so each narrower upper part overlaps the ledge it stands on.
    for (int i = n - 1; i >= 0; --i) {
        const Segment& s = kStand[i];
        bool lip = (i == 0);
        segmentPath(cr, s, cx, rim_y, k, lip && front_lip_only);
        fillMetal(cr, s, cx, rim_y, k);
        cairo_new_path(cr);
        if (i == 1) gadroons(cr, s, cx, rim_y, k);
        if (s.face && !lip) topFace(cr, cx, rim_y + s.y0 * k, s.hw0 * k);
        // Dark seam under each part and a bright edge on its top separate the turned pieces.
        strokeFrontArc(cr, cx, rim_y + s.y1 * k, s.hw1 * k, 1.3 * k, {0.16, 0.08, 0.0, 0.55});
        if (!lip) strokeFrontArc(cr, cx, rim_y + s.y0 * k + 1.2 * k, s.hw0 * k * 0.98, 1.0 * k, {1.0, 0.93, 0.7, 0.35});
    }
    beads(cr, cx, rim_y + 211 * k, 149 * k, k, 40);
    beads(cr, cx, rim_y + 93 * k, 56 * k, k, 16);
    beads(cr, cx, rim_y + 139.5 * k, 45 * k, k, 14);

    const Segment& lip = kStand[0];
    if (!front_lip_only) {
        // Open cup: lip face, then the dim inside of the bowl seen over the front lip.
        topFace(cr, cx, rim_y, lip.hw0 * k);
        double in = (lip.hw0 - 9) * k;
        fullEllipse(cr, cx, rim_y + 1.0 * k, in);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, rim_y - in * kTilt, 0, rim_y + in * kTilt);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.38, 0.15);
        cairo_pattern_add_color_stop_rgb(g, 0.55, 0.28, 0.17, 0.06);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.12, 0.07, 0.02);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Polished front lip.
    strokeFrontArc(cr, cx, rim_y + 1.0 * k, lip.hw0 * k * 0.985, 1.6 * k, {1.0, 0.96, 0.8, 0.75});
    beads(cr, cx, rim_y + 6 * k, 149 * k, k, 56);
    cairo_restore(cr);
}

}  // namespace art
