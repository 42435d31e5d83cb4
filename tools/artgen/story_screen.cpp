// Story screen pictures: space backdrops, table, velvet curtains, frosted veil, glow sprites.
#include <algorithm>
#include <cmath>

#include "paint.h"
#include "pictures.h"

namespace art {

namespace {

constexpr int W = 1080, H = 1920;
const Color kGold = hex(0xe8c36a);

uint32_t hash1(int i, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B1u ^ seed * 0x85EBCA77u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}
float hash01(int i, uint32_t seed) { return (hash1(i, seed) & 0xFFFFFF) / 16777216.f; }

// ------------------------------------------------------------------ space backdrops

Canvas space() {
    const std::vector<Stop> sky = {{0.f, hex(0x0a0b2a)}, {0.5f, hex(0x0b0a26)}, {1.f, hex(0x04050f)}};
    Canvas c(W, H);
    c.shade([&](float x, float y) {
        Color col = ramp(sky, y / H);
        float u = x / 640.f, v = y / 640.f;
        float wx = fbm(u + 2.3f, v + 0.7f, 4, 301), wy = fbm(u + 8.1f, v + 4.4f, 4, 302);
        float n = fbm(u + 1.5f * wx, v + 1.5f * wy, 7, 303);
        // The nebula lies along a diagonal band, like a galaxy arm crossing the view.
        float X = x / W - 0.5f, Y = (y / H - 0.5f) * 1.78f;
        float d = X * 0.89f - Y * 0.45f + 0.12f * wx;
        float band = std::exp(-d * d / 0.09f);
        float dens = smoothstep(-0.25f, 0.75f, n) * band;
        float dust = smoothstep(0.05f, 0.45f, fbm(u * 2.4f + 5.f, v * 2.4f, 5, 304) + 0.3f * wy);
        dens *= 1.f - 0.6f * dust * band;
        float hue = smoothstep(-0.4f, 0.5f, fbm(u * 0.7f + 9.f, v * 0.7f, 3, 305));
        Color neb = mix(hex(0x2846b0), hex(0x7434b4), hue);
        col = col + neb * (dens * 0.5f);
        col = col + hex(0xc07ae0) * (std::pow(dens, 3.f) * 0.5f);
        col = col + hex(0x9fd0ff) * (std::pow(dens, 5.f) * 0.25f);
        float vx = X, vy = y / H - 0.5f;
        col = col * (1.f - 0.5f * std::pow(vx * vx * 1.4f + vy * vy * 0.9f, 1.3f));
        return opaque(col);
    });
    Rng rng(3030);
    sprinkleStars(c, rng, {2200, {0.05f, 0.6f}, {0.42f, 0.7f}}, nullptr, false);
    sprinkleStars(c, rng, {140, {0.3f, 0.9f}, {0.75f, 1.1f}}, nullptr, false);
    for (int i = 0; i < 14; ++i) {
        float x = static_cast<float>(rng.uniform() * W), y = static_cast<float>(rng.uniform() * H * 0.62);
        brightStar(c, x, y, static_cast<float>(rng.range(0.6, 1.3)), starColor(rng));
    }
    return c;
}

Canvas space2() {
    // Dawn: violet overhead warming to rose and gold at the horizon, which sits just above the
    // table's back edge (62% of the height) so the warm light shows behind the table.
    const std::vector<Stop> sky = {{0.f, hex(0x1e1146)},   {0.24f, hex(0x2e1a62)}, {0.44f, hex(0x4a2870)},
                                   {0.54f, hex(0x7a4272)}, {0.61f, hex(0xbc7a5e)}, {0.66f, hex(0xd0925c)},
                                   {0.76f, hex(0xa06a5c)}, {0.88f, hex(0x6e4450)}, {1.f, hex(0x4a2a40)}};
    Canvas c(W, H);
    c.shade([&](float x, float y) {
        float t = y / H;
        Color col = ramp(sky, t);
        float u = x / 560.f, v = y / 560.f;
        float wx = fbm(u + 1.1f, v + 6.2f, 4, 401), wy = fbm(u + 4.9f, v + 2.2f, 4, 402);
        float n = fbm(u + 1.4f * wx, v + 1.4f * wy, 6, 403);
        // Middle third stays calm for the revealed text; wisps live above and below it.
        float calm = 1.f - 0.95f * std::exp(-std::pow((t - 0.5f) / 0.15f, 2.f));
        float dens = smoothstep(-0.1f, 0.7f, n) * calm;
        Color neb = mix(hex(0xb060c8), hex(0xf0b070), smoothstep(0.45f, 0.65f, t));
        col = col + neb * (dens * 0.24f);
        // Sun-glow rising from behind the horizon.
        float dx = (x - 540.f) / 700.f, dy = (y - 1210.f) / 320.f;
        col = col + hex(0xf0a860) * (0.22f * std::exp(-(dx * dx + dy * dy)));
        float vx = x / W - 0.5f;
        col = col * (1.f - 0.35f * vx * vx * 2.f);
        return opaque(col);
    });
    Rng rng(4040);
    auto density = [&](float, float y) {
        float t = y / H;
        return (1.f - smoothstep(0.3f, 0.55f, t)) * (1.f - 0.7f * std::exp(-std::pow((t - 0.5f) / 0.15f, 2.f)));
    };
    sprinkleStars(c, rng, {900, {0.05f, 0.55f}, {0.45f, 0.7f}}, density, false);
    const float bright[][3] = {{150, 180, 1.0f}, {900, 300, 0.8f}, {700, 90, 0.6f}, {330, 420, 0.55f}};
    for (auto& b : bright) brightStar(c, b[0], b[1], b[2], {1.f, 0.95f, 0.88f});
    return c;
}

// ------------------------------------------------------------------ table

// Folds of hanging velvet: a sum of sines of unequal wavelengths so no two folds repeat.
// Returns height h (about -1..1) and its slope dh/dx.
void folds(float x, float y, float scale, float& h, float& dh) {
    const float lam[] = {131.f * scale, 73.f * scale, 41.f * scale};
    const float amp[] = {0.6f, 0.3f, 0.12f};
    const float ph[] = {0.3f, 1.9f, 4.1f};
    h = 0.f;
    dh = 0.f;
    for (int i = 0; i < 3; ++i) {
        float k = 2.f * 3.14159265f / lam[i];
        float drift = 0.7f * std::sin(y / (420.f + 170.f * i) + i);
        h += amp[i] * std::sin(k * x + ph[i] + drift);
        dh += amp[i] * k * std::cos(k * x + ph[i] + drift);
    }
}

Color velvet(float h, float dh, float slope_scale, Color base, Color sheen) {
    // Normal of the folded surface; velvet glows where it turns away (its pile catches light).
    float nx = -dh * slope_scale, nz = 1.f;
    float l = std::sqrt(nx * nx + nz * nz);
    nx /= l;
    nz /= l;
    float diffuse = std::max(0.f, nx * -0.45f + nz * 0.89f);
    float occl = 0.3f + 0.7f * (0.5f + 0.5f * h);
    float rim = std::pow(1.f - nz, 1.5f);
    return base * std::pow(diffuse * occl, 1.25f) + sheen * (rim * 0.9f * occl);
}

// Fine gold piping along the whole rim of the table (centre cx, cy, radii rx, ry) and an
// embroidered ring on the cloth.
void tableDecoration(cairo_t* cr, float cx, float cy, float rx, float ry) {
    auto ellipse = [&](double ex, double ey, double a, double b) {
        cairo_save(cr);
        cairo_translate(cr, ex, ey);
        cairo_scale(cr, a, b);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 6.2831853);
        cairo_restore(cr);
    };
    ellipse(cx, cy, rx - 2, ry - 2);
    cairo_set_source_rgba(cr, kGold.r, kGold.g, kGold.b, 0.75);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (double k : {0.56, 0.6}) {
        ellipse(cx, cy - 8, rx * k, ry * k);
        cairo_set_source_rgba(cr, kGold.r, kGold.g, kGold.b, 0.28);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 24; ++i) {
        double a = i * 6.2831853 / 24;
        double px = cx + rx * 0.58 * std::cos(a), py = cy - 8 + ry * 0.58 * std::sin(a);
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_scale(cr, 1.0, 0.45);
        cairo_new_path(cr);
        starPath(cr, 0, 0, {(i % 2) ? 6.0 : 11.0, (i % 2) ? 2 : 3.5}, 4, 0);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, kGold.r, kGold.g, kGold.b, 0.4);
        cairo_fill(cr);
    }
}

Canvas table() {
    const float cx = 540, cy = 1425, rx = 780, ry = 240;
    const float band = 26, fringe = 40;
    auto front = [&](float x) {
        float q = (x - cx) / rx;
        return cy + ry * std::sqrt(std::max(0.f, 1.f - q * q));
    };
    Canvas c(W, H);
    c.shade([&](float x, float y) {
        float e = std::pow((x - cx) / rx, 2.f) + std::pow((y - cy) / ry, 2.f);
        float yf = front(x);
        if (y < yf) {
            // Table top: velvet lit by the glowing sphere above its centre.
            float se = std::sqrt(e);
            float cov = clamp01((1.f - se) * ry + 0.5f);
            if (cov <= 0.f) return Pixel{};
            float lx = (x - cx) / 430.f, ly = (y - 1335.f) / 150.f;
            float light = std::exp(-(lx * lx + ly * ly));
            Color col = mix(hex(0x12071f), hex(0x3c1d62), 0.35f + 0.65f * (1.f - se));
            col = col + hex(0x7a4ab8) * (0.5f * light);
            col = col + hex(0xa27ad8) * (0.22f * smoothstep(0.8f, 1.0f, se) * (y > cy ? 1.f : 0.3f));
            col = col + hex(0x6e4aa8) * (0.06f * fbm(x / 60.f, y / 20.f, 3, 611));
            return premul(col, cov);
        }
        float dy = y - yf;
        if (dy < band) {
            // Embroidered gold band: rounded profile, with a repeating lozenge motif along it.
            float v = dy / band;
            float m = std::abs(std::fmod(x + 4000.f, 36.f) / 36.f - 0.5f) * 2.f;
            float lozenge = smoothstep(0.06f, 0.0f, std::abs(std::abs(v - 0.5f) * 2.f - m) - 0.05f);
            Color col = goldRamp(0.1f + 0.8f * v);
            col = mix(col, hex(0x5a3410), lozenge * 0.55f);
            float edge = clamp01(dy + 0.5f);
            return opaque(col * edge);
        }
        float h, dh;
        folds(x, y, 1.f, h, dh);
        Color col = velvet(h, dh, 30.f, hex(0x3a1766), hex(0x8c5cc8));
        col = col * (1.f - 0.6f * smoothstep(yf + band, 1920.f, y));
        col = col * (1.f - 0.55f * std::exp(-(dy - band) / 70.f));
        // Gold bullion fringe hanging from the band: thin threads of uneven length.
        float fy = dy - band;
        if (fy < fringe) {
            int strand = static_cast<int>(std::floor(x / 4.f));
            float len = fringe * (0.78f + 0.22f * hash01(strand, 7));
            float across = std::abs(std::fmod(x, 4.f) / 4.f - 0.5f) * 2.f;
            float cover = smoothstep(0.95f, 0.55f, across) * smoothstep(len, len - 2.f, fy);
            Color thread = goldRamp(0.25f + 0.5f * (1.f - across)) * (1.f - 0.45f * fy / fringe);
            col = mix(col, thread, cover);
        }
        return opaque(col);
    });
    Canvas deco = rasterize(W, H, [&](cairo_t* cr) { tableDecoration(cr, cx, cy, rx, ry); });
    c.compositeAtop(deco);
    return c;
}

// ------------------------------------------------------------------ curtains

Canvas curtainLeft() {
    const float edge = 540, braid0 = 498, braid1 = 522;
    Canvas c(W, H);
    c.shade([&](float x, float y) {
        if (x >= edge) return Pixel{};
        float top = 0.5f + 0.5f * smoothstep(0.f, 360.f, y);
        float bottom = 1.f - 0.25f * smoothstep(1400.f, 1920.f, y);
        if (x < braid0) {
            // Folds bunch slightly towards the top, where the curtain is gathered on its rod.
            float gx = x * (1.f + 0.18f * (1.f - y / H));
            gx += 45.f * fbm(gx / 320.f, y / 1500.f, 2, 71);  // uneven fold widths
            float h, dh;
            folds(gx, y * 0.5f, 1.5f, h, dh);
            Color col = velvet(h, dh, 46.f, hex(0x300d5a), hex(0x8a6ac2));
            // Pile of the velvet: faint streaks that run down the cloth.
            col = col * (1.f + 0.07f * fbm(x / 4.f, y / 240.f, 2, 72)) + hex(0x0e0320);
            // The last fold rolls towards the viewer at the leading edge and catches the light.
            float roll = smoothstep(braid0 - 60.f, braid0, x);
            col = col * (1.f - 0.35f * roll) + hex(0x8a6ac2) * (0.22f * roll * roll);
            return opaque(col * (top * bottom));
        }
        if (x < braid1) {
            // Twisted cord: two strands spiralling down, shaded as a cylinder.
            float across = (x - braid0) / (braid1 - braid0);
            float cyl = std::sqrt(std::max(0.f, 1.f - std::pow(across * 2.f - 1.f, 2.f)));
            float s = std::fmod((y + (x - braid0) * 1.1f) / 13.f + 1000.f, 1.f);
            float strand = std::sin(s * 3.14159265f);
            Color col = goldRamp(0.15f + 0.3f * cyl + 0.35f * strand * cyl) * (0.55f + 0.45f * cyl);
            float aa = clamp01(x - braid0 + 0.5f);
            Color behind = hex(0x1a0830) * (top * bottom);
            return opaque(mix(behind, col * (top * bottom * 0.85f + 0.15f), aa));
        }
        // Ball fringe: a fine cord carrying a row of small gold beads, open space between them.
        float fx = x - braid1;
        if (fx < 5.f) {
            float across = fx / 5.f;
            float cyl = std::sqrt(std::max(0.f, 1.f - std::pow(across * 2.f - 1.f, 2.f)));
            float twist = std::sin(std::fmod((y + fx * 1.2f) / 6.f + 1000.f, 1.f) * 3.14159265f);
            Color col = goldRamp(0.15f + 0.3f * cyl + 0.3f * twist * cyl) * (0.5f + 0.5f * cyl);
            return opaque(col * (top * bottom * 0.9f + 0.1f));
        }
        const float pitch = 22.f, r = 5.6f, bx = braid1 + 11.4f;
        float by = (std::floor(y / pitch) + 0.5f) * pitch;
        float ddx = x - bx, ddy = y - by, d = std::sqrt(ddx * ddx + ddy * ddy);
        Pixel p{};
        if (std::abs(ddy) < 1.2f && x < bx) {  // short link from cord to bead
            float a = clamp01(1.2f - std::abs(ddy));
            p = premul(goldRamp(0.45f) * (0.7f * top * bottom), a);
        }
        float cov = clamp01(r - d + 0.5f);
        if (cov > 0.f) {
            float q = std::min(d / r, 0.999f);
            float nz = std::sqrt(1.f - q * q), nx = ddx / r, ny = ddy / r;
            float lit = std::max(0.f, -0.5f * nx - 0.6f * ny + 0.62f * nz);
            Color col = goldRamp(0.12f + 0.55f * lit) * (0.45f + 0.55f * lit);
            col = col + Color{1.f, 0.97f, 0.85f} * (0.8f * std::pow(lit, 24.f));
            Pixel bead = premul(col * (top * bottom * 0.9f + 0.1f), cov);
            float k = 1.f - bead.a;
            p = {bead.r + p.r * k, bead.g + p.g * k, bead.b + p.b * k, bead.a + p.a * k};
        }
        return p;
    });
    return c;
}

// ------------------------------------------------------------------ veil and sprites

Canvas overlay() {
    Canvas c(W, H);
    c.shade([&](float x, float y) {
        float vx = x / W - 0.5f, vy = y / H - 0.5f;
        float vig = std::pow(clamp01(vx * vx * 2.2f + vy * vy * 1.6f), 1.2f);
        // Soft mottling like frosted glass; low frequency so it stays smooth and small on disk.
        float n = fbm(x / 140.f, y / 140.f, 4, 901);
        Color col = mix(hex(0x0d0a22), hex(0x1a1236), 0.5f + 0.5f * n);
        float a = 0.82f + 0.08f * vig + 0.02f * n;
        return premul(col * (1.f - 0.3f * vig), a);
    });
    return c;
}

Canvas particle() {
    Canvas c(64, 64);
    c.shade([](float x, float y) {
        float r = std::sqrt((x - 32) * (x - 32) + (y - 32) * (y - 32));
        // Gaussian core plus a wider skirt, windowed to reach exactly zero before the border.
        float v = 0.75f * std::exp(-r * r / (2 * 7.f * 7.f)) + 0.25f * std::exp(-r * r / (2 * 14.f * 14.f));
        v *= smoothstep(31.5f, 24.f, r);
        return premul({1, 1, 1}, v);
    });
    return c;
}

Canvas sparkle() {
    Canvas c(64, 64);
    c.shade([](float x, float y) {
        float dx = x - 32, dy = y - 32, r = std::sqrt(dx * dx + dy * dy);
        auto ray = [](float along, float across) {
            float t = std::abs(along) / 30.f;
            if (t >= 1.f) return 0.f;
            float w = 0.6f + 2.6f * (1.f - t) * (1.f - t);
            return std::pow(1.f - t, 1.6f) * std::exp(-across * across / (2 * w * w));
        };
        float v = std::max(ray(dx, dy), ray(dy, dx));
        v += 0.9f * std::exp(-r * r / (2 * 2.2f * 2.2f)) + 0.3f * std::exp(-r * r / (2 * 7.f * 7.f));
        v *= smoothstep(31.8f, 27.f, r) * 0.6f + 0.4f * smoothstep(31.8f, 30.f, std::max(std::abs(dx), std::abs(dy)));
        return premul({1, 1, 1}, clamp01(v));
    });
    return c;
}

}  // namespace

void writeStoryScreenPictures(const std::filesystem::path& dir) {
    savePng(space(), dir / "space.png", true);
    savePng(space2(), dir / "space2.png", true);
    savePng(table(), dir / "table.png", false);
    Canvas left = curtainLeft();
    savePng(left, dir / "story_left.png", false);
    left.flipHorizontal();
    savePng(left, dir / "story_right.png", false);
    savePng(overlay(), dir / "overlay.png", false);
    savePng(particle(), dir / "particle.png", false);
    savePng(sparkle(), dir / "sparkle.png", false);
}

}  // namespace art
