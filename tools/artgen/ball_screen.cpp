// Ball screen pictures: sky, ball logo, wordmarks, stand, ring, star layers, buttons, ad, icon.
#include <algorithm>
#include <cmath>
#include <string>

#include "crystal.h"
#include "paint.h"
#include "pictures.h"

namespace art {

namespace {

// Paints the ball screen's pictures in code and saves them as PNG files. Shapes are drawn with
// cairo through rasterize() or computed pixel by pixel through shade(), then layered from back to
// front, often over a blurred and tinted copy of themselves that serves as glow. Random detail
// comes from generators with fixed seeds, so the order and number of draws are part of a picture:
// one extra draw shifts those after it. The function at the end runs the picture functions and
// names their files.
constexpr float kPi = 3.14159265358979f;
const Color kGold = hex(0xe8c36a);
const Color kGoldPale = hex(0xfff0c4);
const Color kInk = hex(0x24123f);  // dark violet used for marks drawn on gold

// Soft glow of a vector shape: rasterise it, blur, tint. Drawn under the crisp shape.
Canvas glowOf(const Canvas& shape, float sigma, Color tint, float strength) {
    // Works on a copy, because callers use the shape again afterwards, for a second glow or as the
    // crisp layer on top.
    Canvas g = shape;
    g.blur(sigma);
    g.tint(tint);
    g.scaleAlpha(strength);
    return g;
}

// ------------------------------------------------------------------ splash sky

Canvas splashBackground() {
    const int W = 1080, H = 1920;
    const std::vector<Stop> sky = {{0.f, hex(0x1d1352)},
                                   {0.30f, hex(0x2b1a60)},
                                   {0.55f, hex(0x1f1449)},
                                   {0.80f, hex(0x0e0b2a)},
                                   {1.f, hex(0x05060f)}};
    Canvas c(W, H);
    c.shade([&](float x, float y) {
        // Runs from 0 at the top edge to 1 at the bottom, the scale the ramp's stops are given in.
        float t = y / H;
        Color col = ramp(sky, t);
        // The middle carries the prediction text, so wisps fade out there.
        float calm = 1.f - 0.92f * std::exp(-std::pow((t - 0.5f) / 0.17f, 2.f));
        // One noise unit is 520 px, so the picture spans about 2.1 units across and 3.7 down. A
        // smaller divisor would give larger, softer wisps only if it grew, as the unit is the size
        // of the coarsest feature.
        float u = x / 520.f, v = y / 520.f;
        // Two noise fields with seeds of their own bend the coordinates at which the third is
        // read, which draws round blobs out into wisps.
        float wx = fbm(u + 3.f, v, 4, 101), wy = fbm(u, v + 5.f, 4, 102);
        float n = fbm(u + 1.3f * wx, v + 1.3f * wy, 6, 103);
        // The exponent weakens faint noise more than strong: a smoothstep result of 0.5 drops to
        // about 0.31, while 1 stays 1.
        float wisp = std::pow(smoothstep(0.0f, 0.7f, n), 1.7f);
        Color tone = mix(hex(0x8a55d0), hex(0x3b58c4), smoothstep(0.25f, 0.8f, t));
        // At mid-height calm is 1 - 0.92 = 0.08, so a full wisp adds only 0.26 * 0.08, about 0.02
        // of its tone. At the top edge calm is almost 1 and the whole 0.26 applies.
        col = col + tone * (wisp * 0.26f * calm);
        float vx = x / W - 0.5f, vy = y / H - 0.5f;
        // Darkens towards the corners. In a corner the sum is 0.35 + 0.225 = 0.575, its power
        // about 0.49, and the colour keeps about 73 percent; the centre keeps all of it.
        col = col * (1.f - 0.55f * std::pow(vx * vx * 1.4f + vy * vy * 0.9f, 1.3f));
        return opaque(col);
    });
    // One generator is handed to both star layers and then to the bright stars' colours, so
    // changing the first layer changes what follows.
    Rng rng(2024);
    auto density = [&](float, float y) {
        float t = y / H;
        // The same dip as the wisps have, a little narrower: 0.2 at mid-height, back to about 0.93
        // a quarter of the height away.
        return 1.f - 0.8f * std::exp(-std::pow((t - 0.5f) / 0.16f, 2.f));
    };
    sprinkleStars(c, rng, {900, {0.06f, 0.55f}, {0.45f, 0.75f}}, density, false);
    sprinkleStars(c, rng, {60, {0.3f, 0.8f}, {0.8f, 1.2f}}, density, false);
    // Placed by hand in pixels of the 1080 by 1920 sky. None lies between y = 420 and y = 1560,
    // which keeps the middle band free of them.
    const float bright[][3] = {{160, 210, 1.1f},  {930, 140, 0.9f}, {820, 420, 0.7f}, {120, 1560, 0.8f},
                               {960, 1700, 1.0f}, {420, 90, 0.6f},  {610, 1810, 0.6f}};
    for (auto& b : bright) brightStar(c, b[0], b[1], b[2], starColor(rng));
    return c;
}

// ------------------------------------------------------------------ ball + stand

// A square picture S pixels wide.
Canvas ballWithStand(int S, float cx, float cy, float R, double stand_scale, uint32_t seed) {
    const int W = S, H = S;
    Canvas c(W, H);
    // Warm-violet glow that pools around the ball's foot.
    splat(c, cx, cy + R * 0.95f, R * 0.5f, {hex(0x6a48c8), 0.25f});
    // Painted after the glow and before the shadow and the stand: the stand has to come last, as
    // it hides the foot of the ball.
    paintCrystalBall(c, cx, cy, R, seed);
    double hw = standRimHalfwidth(stand_scale);
    // At sqrt(R * R - hw * hw) below its centre the ball is exactly as wide as the rim; with R =
    // 150 and hw = 90 that would be 120 px. The small subtraction lifts the rim a little over the
    // ball, 1.92 px at scale 0.48. The half width must not exceed R, or the root has no real
    // value.
    double rim_y = cy + std::sqrt(R * R - hw * hw) - 4 * stand_scale;
    // The part of the ball inside the cup is in the cup's shadow.
    Canvas shadow = rasterize(W, H, [&](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, rim_y);
        // Turns the unit circle drawn below into a flat ellipse, 1.05 hw by 0.42 hw, and squeezes
        // the radial gradient with it.
        cairo_scale(cr, hw * 1.05, hw * 0.42);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0.3, 0, 0, 0.3, 1);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.02, 0.0, 0.05, 0.6);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.02, 0.0, 0.05, 0.0);
        cairo_set_source(cr, g);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    });
    // Drawing atop keeps the alpha already on the canvas, so the shadow darkens what is painted
    // and leaves empty pixels empty.
    c.compositeAtop(shadow);
    Canvas stand = rasterize(W, H, [&](cairo_t* cr) { drawStand(cr, cx, rim_y, stand_scale, true); });
    // The glowing ball tints the polished cup with its violet light.
    Canvas bounce = rasterize(W, H, [&](cairo_t* cr) {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, rim_y - hw * 0.3, 0, cx, rim_y - hw * 0.3, hw * 0.9);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.62, 0.5, 1.0, 0.3);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 0.4, 1.0, 0.0);
        cairo_set_source(cr, g);
        // Paints the whole canvas. Beyond its last stop a cairo gradient goes on with that stop's
        // colour, so the zero alpha there is what ends the light at 0.9 hw.
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    });
    // Tinted while the stand is still on its own canvas; done after the next step, the light would
    // fall on the ball as well.
    stand.compositeAtop(bounce);
    c.composite(stand);
    return c;
}

// The splash's ball has no stand of its own: the splash fades out over the 3D ball, which stands
// in the same place with its own stand, and two stands would show side by side.
Canvas ballLogo() {
    // With radius 192 around (320, 252) the ball covers x from 128 to 512 and y from 60 to 444.
    // The larger margin below leaves room for the glow, whose centre is at about y = 434.
    const int S = 640;
    const float cx = 320, cy = 252, R = 192;
    Canvas c(S, S);
    splat(c, cx, cy + R * 0.95f, R * 0.5f, {hex(0x6a48c8), 0.25f});
    paintCrystalBall(c, cx, cy, R, 77);
    return c;
}

Canvas standPicture() {
    return rasterize(512, 320, [](cairo_t* cr) { drawStand(cr, 256, 34, 0.95, false); });
}

// ------------------------------------------------------------------ wordmark

Canvas wordmark(const std::string& tagline) {
    const int W = 960, H = 320;
    double base = 196, size = 176;
    double tw = 0, tx = 0;
    Canvas shape = rasterize(W, H, [&](cairo_t* cr) {
        setFont(cr, "DejaVu Serif", size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, "Sooth", &e);
        tw = e.width;
        // The ink begins x_bearing to the right of the pen, so the pen is moved back by that much
        // to centre the ink. With a width of 500 and a bearing of 4, tx is 226 and the ink runs
        // from 230 to 730. This pass must come first: the second one reuses tx, and the twinkle is
        // placed from tw.
        tx = (W - e.width) / 2 - e.x_bearing;
        cairo_move_to(cr, tx, base);
        cairo_text_path(cr, "Sooth");
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    });
    Canvas out = glowOf(shape, 16.f, kGold, 0.5f);
    out.composite(glowOf(shape, 4.f, kGoldPale, 0.35f));
    Canvas text = rasterize(W, H, [&](cairo_t* cr) {
        setFont(cr, "DejaVu Serif", size);
        cairo_move_to(cr, tx, base);
        cairo_text_path(cr, "Sooth");
        // Spans y = 64 to 200, roughly the height of the capitals. The stops at 0.52 and 0.56 lie
        // close together on purpose of contrast: light gold turns dark within about 5 px, like a
        // reflection on metal.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, base - size * 0.75, 0, base + 4);
        cairo_pattern_add_color_stop_rgb(g, 0.0, 1.0, 0.96, 0.84);
        cairo_pattern_add_color_stop_rgb(g, 0.35, 0.96, 0.84, 0.52);
        cairo_pattern_add_color_stop_rgb(g, 0.52, 0.91, 0.76, 0.42);
        cairo_pattern_add_color_stop_rgb(g, 0.56, 0.80, 0.60, 0.28);
        cairo_pattern_add_color_stop_rgb(g, 1.0, 0.62, 0.42, 0.16);
        cairo_set_source(cr, g);
        // Keeps the path, so that the thin brown outline below follows the same letters.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_set_source_rgba(cr, 0.35, 0.22, 0.06, 0.6);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);

        // Tagline: small, widely tracked, between two fine rules ending in diamonds.
        setFont(cr, "DejaVu Serif", 34, true);
        double sp = 3.0;
        // Measured after the font has been set, since the width depends on the font in the
        // context. The centring and both rules are derived from it.
        double w = spacedTextWidth(cr, tagline, sp);
        double ty = 268, x0 = (W - w) / 2;
        spacedTextPath(cr, x0, ty, tagline, sp);
        cairo_set_source_rgba(cr, kGold.r, kGold.g, kGold.b, 0.92);
        cairo_fill(cr);
        for (int side = -1; side <= 1; side += 2) {
            // a is the end near the text and b the far one, 22 and 120 px from the text's edge.
            // For a tagline 400 px wide the right rule runs from 702 to 800, the left one from 258
            // to 160.
            double a = W / 2.0 + side * (w / 2 + 22), b = W / 2.0 + side * (w / 2 + 120);
            cairo_pattern_t* lg = cairo_pattern_create_linear(a, 0, b, 0);
            cairo_pattern_add_color_stop_rgba(lg, 0, kGold.r, kGold.g, kGold.b, 0.9);
            cairo_pattern_add_color_stop_rgba(lg, 1, kGold.r, kGold.g, kGold.b, 0.0);
            cairo_set_source(cr, lg);
            // On the left b is smaller than a, so min and abs give the start and a positive width
            // for both sides.
            cairo_rectangle(cr, std::min(a, b), ty - 12.6, std::abs(b - a), 1.4);
            cairo_fill(cr);
            cairo_pattern_destroy(lg);
            // The diamond sits 2 px nearer the text than the rule's solid end and reaches 5 px
            // each way, so it covers that end.
            double dx = a - side * 2;
            cairo_move_to(cr, dx, ty - 17);
            cairo_line_to(cr, dx + 5, ty - 12);
            cairo_line_to(cr, dx, ty - 7);
            cairo_line_to(cr, dx - 5, ty - 12);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, kGold.r, kGold.g, kGold.b, 0.95);
            cairo_fill(cr);
        }
    });
    out.composite(text);
    // A small twinkle on the wordmark's shoulder.
    float sx = static_cast<float>(W / 2.0 + tw / 2 + 14), sy = static_cast<float>(base - size * 0.66);
    splat(out, sx, sy, 1.1f, {kGoldPale, 1.0f});
    splat(out, sx, sy, 5.f, {kGold, 0.22f});
    crossFlare(out, sx, sy, {26.f, 0.7f}, {kGoldPale, 0.8f});
    return out;
}

// ------------------------------------------------------------------ halo ring

void rune(cairo_t* cr, Rng& rng) {
    // Runes are a stem plus a few branches on a 3x4 point grid: legible as script, never letters.
    const double gx = 3.6, gy = 3.8;
    // Centres the grid on the origin: columns 0 to 2 give x from -3.6 to 3.6, rows 0 to 3 give y
    // from -5.7 to 5.7. The caller can therefore place and turn a rune by its middle. Only the
    // path is built here; the caller strokes it.
    auto pt = [&](int i, int j) { return std::pair<double, double>{(i - 1) * gx, (j - 1.5) * gy}; };
    // About 85 runes in 100 get a stem of full height. The column is drawn from the generator only
    // for those, so this limit also affects the runes that follow.
    if (rng.uniform() < 0.85) {
        int col = rng.below(3);
        auto a = pt(col, 0), b = pt(col, 3);
        cairo_move_to(cr, a.first, a.second);
        cairo_line_to(cr, b.first, b.second);
    }
    int strokes = 2 + rng.below(2);
    for (int s = 0; s < strokes; ++s) {
        int i0 = rng.below(3), j0 = rng.below(4);
        // The end point is at most one grid step away in each direction, and clamping keeps it on
        // the grid, so branches stay short.
        int i1 = std::clamp(i0 + rng.below(3) - 1, 0, 2), j1 = std::clamp(j0 + rng.below(3) - 1, 0, 3);
        // Both ends on one point would leave a dot. The end moves to the next column instead; from
        // column 2 it wraps to column 0, making a stroke two steps long.
        if (i0 == i1 && j0 == j1) i1 = (i0 + 1) % 3;
        auto a = pt(i0, j0), b = pt(i1, j1);
        cairo_move_to(cr, a.first, a.second);
        cairo_line_to(cr, b.first, b.second);
    }
}

// Everything is placed by its radius from the centre at 256: the circles at 243 and 223 enclose
// the rune band at 233, ticks point inwards from 221, stars sit at 197, a faint circle at 187 and
// dots at 181. About 12 px remain outside the outer circle for the glow.
Canvas ring() {
    const int S = 512;
    const double c = S / 2.0;
    Canvas shape = rasterize(S, S, [&](cairo_t* cr) {
        cairo_set_source_rgba(cr, kGold.r, kGold.g, kGold.b, 1.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        auto circle = [&](double r, double w, double a) {
            // cairo_arc joins the arc to a current point if there is one; starting a new path
            // rules out such a line.
            cairo_new_path(cr);
            cairo_arc(cr, c, c, r, 0, 2 * kPi);
            cairo_set_line_width(cr, w);
            cairo_set_source_rgba(cr, kGold.r, kGold.g, kGold.b, a);
            cairo_stroke(cr);
        };
        circle(243, 1.6, 0.95);
        circle(223, 1.1, 0.8);
        circle(187, 0.9, 0.45);
        // Rune band.
        Rng rng(31337);
        const int runes = 40;
        for (int i = 0; i < runes; ++i) {
            // Forty places, 9 degrees apart.
            double a = i * 2 * kPi / runes;
            cairo_save(cr);
            cairo_translate(cr, c + 233 * std::cos(a), c + 233 * std::sin(a));
            // The extra quarter turn points a rune's top away from the centre, so the script reads
            // around the ring from outside its feet.
            cairo_rotate(cr, a + kPi / 2);
            cairo_new_path(cr);
            // Every fifth place takes a star, 8 of the 40. Stars draw nothing from the generator,
            // so changing this spacing changes the runes too.
            if (i % 5 == 0) {
                starPath(cr, 0, 0, {5.2, 2.0}, 4, 0);
                cairo_set_source_rgba(cr, kGoldPale.r, kGoldPale.g, kGoldPale.b, 1.0);
                cairo_fill(cr);
            } else {
                rune(cr, rng);
                cairo_set_line_width(cr, 1.4);
                cairo_set_source_rgba(cr, kGold.r, kGold.g, kGold.b, 0.95);
                cairo_stroke(cr);
            }
            cairo_restore(cr);
        }
        // Ticks: fine every 2 degrees, longer every 10, with small stars at the quarters.
        for (int i = 0; i < 180; ++i) {
            double a = i * 2 * kPi / 180;
            // The fine ticks are 7 px long and every fifth one 14 px, all starting at the same
            // outer radius just inside the 223 circle.
            double r0 = 221, r1 = (i % 5 == 0) ? 207 : 214;
            cairo_new_path(cr);
            cairo_move_to(cr, c + r0 * std::cos(a), c + r0 * std::sin(a));
            cairo_line_to(cr, c + r1 * std::cos(a), c + r1 * std::sin(a));
            cairo_set_line_width(cr, (i % 5 == 0) ? 1.3 : 0.8);
            cairo_set_source_rgba(cr, kGold.r, kGold.g, kGold.b, (i % 5 == 0) ? 0.9 : 0.6);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 12; ++i) {
            // The half step puts the stars at 15, 45, 75 degrees and so on. Those with i % 3 == 1
            // land on 45, 135, 225 and 315 degrees, so the four large stars mark the diagonals.
            double a = (i + 0.5) * 2 * kPi / 12;
            double r = (i % 3 == 1) ? 6.5 : 3.5;
            cairo_new_path(cr);
            starPath(cr, c + 197 * std::cos(a), c + 197 * std::sin(a), {r, r * 0.32}, 4, a);
            cairo_set_source_rgba(cr, kGoldPale.r, kGoldPale.g, kGoldPale.b, 0.95);
            cairo_fill(cr);
        }
        // Dotted inner circle.
        for (int i = 0; i < 120; ++i) {
            double a = i * 2 * kPi / 120;
            cairo_new_path(cr);
            cairo_arc(cr, c + 181 * std::cos(a), c + 181 * std::sin(a), 0.9, 0, 2 * kPi);
            cairo_set_source_rgba(cr, kGold.r, kGold.g, kGold.b, 0.5);
            cairo_fill(cr);
        }
    });
    // The glow is made from the whole ring, so lines, runes and stars shine alike, and the sharp
    // ring is laid over it.
    Canvas out = glowOf(shape, 5.f, kGold, 0.55f);
    out.composite(shape);
    return out;
}

// ------------------------------------------------------------------ tileable star layers
// The star field repeats each layer's tile (ball.json sets the tiling). Every layer is tiled
// fewer than once across the screen's larger side, so none repeats within one screen, whatever
// its size, and no layer's period is a multiple of another's: the eye finds no grid.
// Sizes are in texels, chosen so that the stars show at about the same size on the screen.

Canvas starsBackground() {
    const int S = 768;
    Canvas c(S, S);
    c.shade([&](float x, float y) {
        // Period 9 lattice cells over the tile: every octave wraps exactly at the tile edge.
        float u = x * 9.f / S, v = y * 9.f / S;
        float n = fbm(u, v, 5, 501, 9);
        // The offset moves this field away from the first. A constant shift keeps the period of 9,
        // so the tile's edges still meet; scaling u or v here by a fraction would break that.
        float m = fbm(u + 1.7f, v + 3.1f, 4, 502, 9);
        // Noise of -1, 0 and 1 becomes a weight of 0, 0.5 and 1 between the two dark tones.
        Color col = mix(hex(0x07061a), hex(0x120c2e), 0.5f + 0.5f * n);
        col = col + hex(0x2a1650) * (0.35f * std::pow(smoothstep(0.0f, 0.8f, m), 2.f));
        return opaque(col);
    });
    return c;
}

Canvas starsSmall() {
    const int S = 1024;
    Canvas c(S, S);
    // The count below works out at about one star for every 63 texels of the 1024 by 1024 tile.
    Rng rng(7001);
    // As many per screen as the old 512 tile at 3.7 repeats gave.
    sprinkleStars(c, rng, {16700, {0.05f, 0.38f}, {0.4f, 0.65f}}, nullptr, true);
    return c;
}

Canvas starsBig() {
    const int S = 1024;
    // Texels are larger on the screen than in the old 512 tile: the glows are drawn smaller.
    const float k = 0.8f;
    Canvas c(S, S);
    Rng rng(7003);
    for (int i = 0; i < 56; ++i) {
        float x = static_cast<float>(rng.uniform() * S), y = static_cast<float>(rng.uniform() * S);
        // Gives 0.64 to 1.2 after the factor k. The widest glow below is then at most 15.6 texels
        // and the flare's first measure at most 36.
        float size = static_cast<float>(rng.range(0.8, 1.5)) * k;
        Color col = starColor(rng);
        // Larger than the sky's bright stars: these sit on the nearest parallax layer.
        splat(c, x, y, 1.1f * size, {mix(col, {1, 1, 1}, 0.6f), 1.0f}, true);
        // The second of three layers: each is wider and much weaker than the one before, which
        // imitates a bright point with a long falloff.
        splat(c, x, y, 4.5f * size, {col, 0.28f}, true);
        splat(c, x, y, 13.f * size, {col, 0.07f}, true);
        crossFlare(c, x, y, {30.f * size, 0.7f * size}, {mix(col, {1, 1, 1}, 0.4f), 0.5f}, true);
    }
    return c;
}

Canvas starsMedium() {
    const int S = 1280;
    Canvas c(S, S);
    Rng rng(9001);
    // As many per screen as the old 512 tile at three repeats gave.
    for (int i = 0; i < 780; ++i) {
        float x = static_cast<float>(rng.uniform() * S), y = static_cast<float>(rng.uniform() * S);
        // Scales core and halo together, so a dim star has a dim halo: the halo's strength runs
        // from about 0.05 to 0.11.
        float amp = static_cast<float>(rng.range(0.45, 0.95));
        Color col = starColor(rng);
        splat(c, x, y, 0.8f, {col, amp}, true);
        splat(c, x, y, 2.2f, {col, amp * 0.12f}, true);
    }
    return c;
}

// ------------------------------------------------------------------ buttons

Canvas starButton() {
    const int S = 160;
    const double cx = 80, cy = 84, R = 64, r = R * 0.45, round = 7;
    // Rounded silhouette: a smaller star filled and stroked with round joins.
    auto silhouette = [&](cairo_t* cr) {
        // The star is drawn smaller because the 14 px stroke adds 7 px all round: the outer radius
        // becomes 64 - 11.2 = 52.8, the inner one 28.8 - 4.2 = 24.6.
        starPath(cr, cx, cy, {R - round * 1.6, r - round * 0.6}, 5, 0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, round * 2);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    };
    Canvas mask = rasterize(S, S, silhouette);
    // Bevelled facets: each point is two triangles lit from the upper left.
    Canvas body = rasterize(S, S, [&](cairo_t* cr) {
        // Points to the light: left, up (y grows downwards) and towards the viewer. Its length is
        // almost 1, so the dot product below is close to the cosine of the angle.
        double lx = -0.55, ly = -0.7, lz = 0.45;
        for (int i = 0; i < 10; ++i) {
            double a0 = -kPi / 2 + i * kPi / 5, a1 = -kPi / 2 + (i + 1) * kPi / 5;
            // Even steps go from a tip to a notch, odd ones from a notch to a tip, ten triangles
            // of 36 degrees starting at the top.
            double r0 = (i % 2 == 0) ? R : r, r1 = (i % 2 == 0) ? r : R;
            // The facets reach 10 percent past the star, so that the mask and not their straight
            // edges decides the outline.
            double x0 = cx + r0 * std::cos(a0) * 1.1, y0 = cy + r0 * std::sin(a0) * 1.1;
            double x1 = cx + r1 * std::cos(a1) * 1.1, y1 = cy + r1 * std::sin(a1) * 1.1;
            // Facet normal of triangle (centre raised by h, two rim points at z=0).
            double h = 26;
            double ux = x0 - cx, uy = y0 - cy, uz = -h, vx = x1 - cx, vy = y1 - cy, vz = -h;
            // The cross product of the two edges that run down from the raised centre. The rim
            // points follow each other in rising angle, which makes nz positive, towards the
            // viewer.
            double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
            double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
            if (nz < 0) nl = -nl;
            double d = (nx * lx + ny * ly + nz * lz) / nl;
            // Facets turned away from the light end at 0, those facing it at 1.2: d = 0.5 gives
            // 0.725, d = 1 exactly the upper limit.
            double b = std::clamp(0.25 + 0.95 * d, 0.0, 1.2);
            Color c0 = mix(hex(0x7a5018), hex(0xe8c36a), static_cast<float>(std::min(b, 1.0)));
            // Adds a pale shine only above a brightness of 0.75: 1.0 mixes in 40 percent of the
            // pale gold, 1.2 mixes in 72 percent.
            Color c1 = mix(c0, kGoldPale, static_cast<float>(std::max(0.0, b - 0.75) * 1.6));
            cairo_pattern_t* g = cairo_pattern_create_linear(cx, cy, (x0 + x1) / 2, (y0 + y1) / 2);
            cairo_pattern_add_color_stop_rgb(g, 0, c1.r * 1.05, c1.g * 1.05, c1.b * 1.05);
            cairo_pattern_add_color_stop_rgb(g, 1, c0.r * 0.85, c0.g * 0.85, c0.b * 0.85);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            cairo_close_path(cr);
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            // A hairline in the facet's own gradient covers the thin seams that antialiasing
            // leaves between neighbouring triangles.
            cairo_set_line_width(cr, 0.6);
            cairo_stroke(cr);
            cairo_pattern_destroy(g);
        }
    });
    // Keep the facets only inside the rounded silhouette.
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            Pixel& p = body.at(x, y);
            float m = mask.at(x, y).a;
            // Colours are premultiplied by alpha, so all four channels are scaled; scaling alpha
            // alone would leave a bright fringe.
            p = {p.r * m, p.g * m, p.b * m, p.a * m};
        }
    Canvas out = glowOf(mask, 7.f, kGold, 0.55f);
    // Contact shadow under the star so it lifts off dark panels.
    Canvas shadow = mask;
    shadow.blur(4.f);
    shadow.tint(hex(0x0a0418));
    shadow.scaleAlpha(0.5f);
    Canvas shifted(S, S);
    // Copies the shadow three rows down. Starting at row 3 keeps y - 3 from going below 0, and the
    // top three rows stay empty.
    for (int y = 3; y < S; ++y)
        for (int x = 0; x < S; ++x) shifted.at(x, y) = shadow.at(x, y - 3);
    out.composite(shifted);
    out.composite(body);
    splat(out, float(cx - 16), float(cy - 22), 3.f, {kGoldPale, 0.35f});
    return out;
}

void goldRing(cairo_t* cr, double cx, double cy, double r_out, double r_in) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r_out, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    // Runs against the outer arc, so under cairo's default winding rule the inside cancels out and
    // stays a hole. The new sub-path before it prevents a line between the two circles.
    cairo_arc_negative(cr, cx, cy, r_in, 2 * kPi, 0);
    cairo_pattern_t* g = goldGradient(cx - r_out * 0.7, cy - r_out * 0.7, cx + r_out * 0.7, cy + r_out * 0.7, 0.3);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Fine dark line at the inner edge gives the rim depth.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r_in + 0.4, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.2, 0.1, 0.02, 0.6);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

void violetDisc(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    // The lighter inner circle lies 0.45 r above the middle, so the disc looks lit from above.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy - r * 0.45, r * 0.1, cx, cy, r * 1.05);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.26, 0.15, 0.47);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.07, 0.035, 0.16);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Glassy sheen on the upper half.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    // Confines the sheen to the disc and uses up the path, so the arc below starts afresh.
    cairo_clip(cr);
    cairo_translate(cr, cx, cy - r * 0.52);
    cairo_scale(cr, r * 0.78, r * 0.42);
    cairo_pattern_t* s = cairo_pattern_create_radial(0, -0.2, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(s, 0, 1, 1, 1, 0.14);
    cairo_pattern_add_color_stop_rgba(s, 1, 1, 1, 1, 0.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_set_source(cr, s);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
    // Ends the clip as well as the scaling. goldRing() draws next in the same context and would
    // otherwise be cut off at the disc's edge.
    cairo_restore(cr);
}

Canvas roundButton(int S, double rim_w, const std::function<void(cairo_t*)>& symbol, float symbol_glow) {
    // The margin of 4.5 percent leaves room for the glow: R is 72.8 for a button of 160 px and
    // 43.68 for one of 96 px.
    double c = S / 2.0, R = S / 2.0 - S * 0.045;
    Canvas disc = rasterize(S, S, [&](cairo_t* cr) {
        cairo_arc(cr, c, c, R, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    });
    Canvas out = glowOf(disc, S * 0.03f, kGold, 0.45f);
    out.composite(rasterize(S, S, [&](cairo_t* cr) {
        // Reaches half a pixel under the rim, so no gap shows between the two antialiased edges.
        violetDisc(cr, c, c, R - rim_w + 0.5);
        goldRing(cr, c, c, R, R - rim_w);
    }));
    // The symbol gets a canvas of its own because its glow is made from it alone. It draws in the
    // button's pixel coordinates, so its numbers must fit S.
    Canvas sym = rasterize(S, S, symbol);
    out.composite(glowOf(sym, S * 0.035f, kGold, 0.7f * symbol_glow));
    out.composite(sym);
    return out;
}

void goldSource(cairo_t* cr, double y0, double y1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.94, 0.74);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.91, 0.76, 0.42);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.70, 0.50, 0.20);
    cairo_set_source(cr, g);
    // cairo_set_source took a reference of its own, so the gradient stays in use for the caller's
    // stroke or fill after this release.
    cairo_pattern_destroy(g);
}

Canvas exitButton() {
    return roundButton(
        160, 7,
        [](cairo_t* cr) {
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 7);
            cairo_new_path(cr);
            // Leaves out 0.75 radians, about 43 degrees, on each side of the top. The upright bar
            // below passes through that gap.
            cairo_arc(cr, 80, 84, 27, -kPi / 2 + 0.75, 1.5 * kPi - 0.75);
            goldSource(cr, 50, 112);
            cairo_stroke(cr);
            cairo_move_to(cr, 80, 48);
            cairo_line_to(cr, 80, 82);
            goldSource(cr, 50, 112);
            cairo_stroke(cr);
        },
        1.f);
}

Canvas closeButton() {
    return roundButton(
        96, 4.5,
        [](cairo_t* cr) {
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 4.5);
            // The arms reach 12.5 px each way from the centre, and the gradient is given the same
            // span so that it shows all its tones on the cross.
            double c = 48, d = 12.5;
            cairo_move_to(cr, c - d, c - d);
            cairo_line_to(cr, c + d, c + d);
            cairo_move_to(cr, c + d, c - d);
            cairo_line_to(cr, c - d, c + d);
            goldSource(cr, c - d, c + d);
            cairo_stroke(cr);
        },
        0.8f);
}

Canvas adClose() {
    const int S = 96;
    Canvas out = rasterize(S, S, [](cairo_t* cr) {
        double c = 48, R = 40;
        cairo_arc(cr, c, c, R + 3, 0, 2 * kPi);
        // Centred 2 px lower than the disc and fading out between radius 36 and 44, so the shadow
        // appears to fall downwards.
        cairo_pattern_t* sh = cairo_pattern_create_radial(c, c + 2, R - 4, c, c + 2, R + 4);
        cairo_pattern_add_color_stop_rgba(sh, 0, 0, 0, 0, 0.35);
        cairo_pattern_add_color_stop_rgba(sh, 1, 0, 0, 0, 0);
        cairo_set_source(cr, sh);
        cairo_fill(cr);
        cairo_pattern_destroy(sh);
        cairo_arc(cr, c, c, R, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0.04, 0.03, 0.08, 0.62);
        // Keeps the circle for the pale outline that is stroked next.
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 4.5);
        double d = 12;
        cairo_move_to(cr, c - d, c - d);
        cairo_line_to(cr, c + d, c + d);
        cairo_move_to(cr, c + d, c - d);
        cairo_line_to(cr, c - d, c + d);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_stroke(cr);
    });
    return out;
}

Canvas okButton() {
    const int W = 260, H = 120;
    const double x = 10, y = 10, w = 240, h = 96;
    Canvas pill = rasterize(W, H, [&](cairo_t* cr) {
        // A corner radius of half the height turns both ends into half circles.
        roundedRect(cr, x, y, w, h, h / 2);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    });
    Canvas out = glowOf(pill, 5.f, kGold, 0.5f);
    out.composite(rasterize(W, H, [&](cairo_t* cr) {
        roundedRect(cr, x, y, w, h, h / 2);
        goldSource(cr, y, y + h);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.45, 0.29, 0.08, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // Inner top highlight: a lit bevel along the upper edge.
        roundedRect(cr, x + 3, y + 3, w - 6, h - 6, (h - 6) / 2);
        // Fades out at 55 percent of the height, about y = 63, so the line runs round the whole
        // inset pill but shows only on its upper part.
        cairo_pattern_t* hl = cairo_pattern_create_linear(0, y, 0, y + h * 0.55);
        cairo_pattern_add_color_stop_rgba(hl, 0, 1, 1, 0.95, 0.75);
        cairo_pattern_add_color_stop_rgba(hl, 1, 1, 1, 0.95, 0.0);
        cairo_set_source(cr, hl);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_pattern_destroy(hl);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 10);
        // Only adds the mark's path, shifted down by oy; the colour and the stroke come from the
        // caller.
        auto check = [&](double oy) {
            cairo_move_to(cr, 106, 59 + oy);
            cairo_line_to(cr, 123, 76 + oy);
            cairo_line_to(cr, 156, 42 + oy);
        };
        // Engraved look: pale lip below the dark mark.
        check(1.5);
        cairo_set_source_rgba(cr, 1, 0.96, 0.82, 0.55);
        cairo_stroke(cr);
        // Drawn second and 1.5 px higher, the dark mark covers the pale one except for a thin
        // strip along its lower edges.
        check(0);
        cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
        cairo_stroke(cr);
    }));
    return out;
}

// ------------------------------------------------------------------ rating panel

// A rounded rectangle by its centre, half sizes and corner radius.
struct RoundBox {
    float cx, cy, hw, hh, r;
};

float sdRoundRect(float px, float py, const RoundBox& box) {
    const float cx = box.cx, cy = box.cy, hw = box.hw, hh = box.hh, r = box.r;
    // Folds the four corners into one and measures from the centre of its circle. The result is
    // negative inside, 0 on the edge and positive outside. With half sizes 100 and 50 and r = 10,
    // a point 105 to the right gives qx = 15, qy = -40 and a distance of 5; the centre gives -50.
    // The radius must not exceed either half size.
    float qx = std::abs(px - cx) - (hw - r), qy = std::abs(py - cy) - (hh - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

Canvas ratingPanel() {
    const int W = 920, H = 720;
    const float cx = W / 2.f, cy = H / 2.f, hw = W / 2.f - 2, hh = H / 2.f - 2, R = 48;
    Canvas c(W, H);
    c.shade([&](float x, float y) {
        float d = sdRoundRect(x, y, {cx, cy, hw, hh, R});
        // Spreads the edge over one pixel: d = -0.5 is fully covered, d = 0 half, and from d = 0.5
        // on the pixel is empty.
        float cov = clamp01(0.5f - d);
        if (cov <= 0) return Pixel{};
        float t = y / H;
        Color col = mix(hex(0x2a1652), hex(0x150b30), t);
        // Inner glow hugging the border, warmer at the top edge.
        float in = -d;
        // Two falloffs, a wide and a tight one: together 0.3 at the edge and about 0.07 at 22 px
        // inside.
        float glow = std::exp(-in / 22.f) * 0.2f + std::exp(-in / 5.f) * 0.1f;
        col = col + mix(hex(0x6d50c8), kGold, 0.45f) * glow;
        // Faint light from above makes the top half feel lit.
        col = col + hex(0x4a2f86) * (0.18f * std::exp(-std::pow((y - 0.f) / 320.f, 2.f)) *
                                     std::exp(-std::pow((x - cx) / 420.f, 2.f)));
        // Thin gold border (2 px) with a hairline inner echo 10 px in.
        float border = clamp01(1.5f - std::abs(in - 1.75f));
        float echo = clamp01(1.f - std::abs(in - 11.f) / 0.7f) * 0.35f;
        Color gold = mix(hex(0xf6dc95), hex(0xc4943e), t);
        // Opaque: the prediction behind the window would show through under its own texts.
        float a = 1.f;
        Pixel p = premul(col, a);
        // The larger of the two and not their sum, so the weight cannot pass 1.
        float bw = std::max(border, echo);
        p = {lerp(p.r, gold.r, bw), lerp(p.g, gold.g, bw), lerp(p.b, gold.b, bw), lerp(a, 1.f, bw)};
        // Coverage is applied last and to all channels, so the border and the fill fade together
        // at the outline.
        return Pixel{p.r * cov, p.g * cov, p.b * cov, p.a * cov};
    });
    return c;
}

// ------------------------------------------------------------------ icon

Canvas icon() {
    const int S = 512;
    const float R = 112;
    Canvas bg(S, S);
    bg.shade([&](float x, float y) {
        // The box fills the canvas from edge to edge, so only the rounded corners are cut away.
        float d = sdRoundRect(x, y, {S / 2.f, S / 2.f, S / 2.f, S / 2.f, R});
        float cov = clamp01(0.5f - d);
        // The lightest point is a little above the middle, and 380 px is about the distance from
        // there to the lower corners, where the dark tone is reached.
        float dx = (x - 256) / 380.f, dy = (y - 230) / 380.f;
        // Darker and bluer than the ball, so the violet sphere stands out even at small sizes.
        Color col = mix(hex(0x221a5e), hex(0x070518), clamp01(std::sqrt(dx * dx + dy * dy)));
        col = col + hex(0x2a2a78) * (0.3f * smoothstep(0.f, 0.8f, fbm(x / 160.f, y / 160.f, 4, 61)));
        return premul(col, cov);
    });
    Rng rng(88);
    // Stars go on a canvas of their own and are then laid atop the background, so none spills into
    // the transparent corners.
    Canvas stars(S, S);
    sprinkleStars(stars, rng, {70, {0.15f, 0.8f}, {0.5f, 0.8f}}, nullptr, false);
    brightStar(stars, 96, 110, 0.7f, {1, 1, 1});
    brightStar(stars, 420, 84, 0.55f, {1, 1, 1});
    bg.compositeAtop(stars);
    // The ball's radius of 150 around (256, 214) covers x from 106 to 406 and y from 64 to 364,
    // leaving the lower part for the stand.
    bg.compositeAtop(ballWithStand(S, 256, 214, 150, 0.48, 91));
    return bg;
}

}  // namespace

void writeBallScreenPictures(const std::filesystem::path& dir) {
    // The last argument is true just for the two pictures whose background is opaque in every
    // pixel, this one and the star background.
    savePng(splashBackground(), dir / "splash_background.png", true);
    savePng(ballLogo(), dir / "ball_logo.png", false);
    savePng(wordmark("prediction of the day"), dir / "logo_en.png", false);
    savePng(wordmark("предсказание дня"), dir / "logo_ru.png", false);
    savePng(standPicture(), dir / "stand.png", false);
    savePng(ring(), dir / "ring.png", false);
    savePng(starsBackground(), dir / "stars_background.png", true);
    savePng(starsSmall(), dir / "stars_small.png", false);
    savePng(starsMedium(), dir / "stars_medium.png", false);
    savePng(starsBig(), dir / "stars_big.png", false);
    savePng(starButton(), dir / "star_button.png", false);
    savePng(exitButton(), dir / "exit_button.png", false);
    savePng(ratingPanel(), dir / "rating_panel.png", false);
    savePng(closeButton(), dir / "close_button.png", false);
    savePng(okButton(), dir / "ok_button.png", false);
    savePng(adClose(), dir / "ad_close.png", false);
    // Kept in a variable because the larger icon sizes are scaled from it further down.
    Canvas appIcon = icon();
    savePng(appIcon, dir / "icon.png", false);
    // The sizes desktops look up in the hicolor icon theme: the small ones drawn for their size,
    // the larger ones the picture scaled down.
    std::filesystem::path icons = dir.parent_path() / "icons";
    // The icons folder stands beside dir: a dir of out/ball gives out/icons. With a trailing
    // slash, parent_path() returns dir itself and the icons would land inside it. An existing
    // folder is accepted.
    std::filesystem::create_directories(icons);
    auto iconFile = [&](int size) { return icons / ("sooth-" + std::to_string(size) + ".png"); };
    for (int size : {16, 22, 24, 32}) savePng(smallIcon(size), iconFile(size), false);
    for (int size : {48, 64, 128, 256}) savePng(downscale(appIcon, size, size), iconFile(size), false);
}

}  // namespace art
