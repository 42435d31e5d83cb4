// Shared painting toolkit: PRNG, float canvas, noise, light splats, Cairo bridges and PNG output.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace art {

// SplitMix64: tiny, fast and identical on every platform, unlike std:: distributions.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double uniform();                    // [0, 1)
    double range(double lo, double hi);  // [lo, hi)
    int below(int n);                    // [0, n)

private:
    uint64_t state_;
};

struct Color {
    float r = 0, g = 0, b = 0;
};
Color hex(uint32_t rgb);
Color mix(Color a, Color b, float t);
inline Color operator*(Color c, float k) { return {c.r * k, c.g * k, c.b * k}; }
inline Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }

// Premultiplied RGBA in 0..1 floats; float keeps gradients free of 8-bit banding until export.
struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;
};
inline Pixel opaque(Color c) { return {c.r, c.g, c.b, 1.f}; }
inline Pixel premul(Color c, float a) { return {c.r * a, c.g * a, c.b * a, a}; }

float clamp01(float v);
float smoothstep(float e0, float e1, float x);
float lerp(float a, float b, float t);

class Canvas {
public:
    Canvas(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    Pixel& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const Pixel& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

    // Calls shader(x, y) at every pixel centre and stores the result (premultiplied).
    void shade(const std::function<Pixel(float x, float y)>& shader);
    void over(int x, int y, Pixel p);                            // source-over one pixel
    void add(int x, int y, Color c, float v);                    // additive light, also raises alpha
    void composite(const Canvas& src, float opacity = 1.f);      // src over this
    void compositeAdd(const Canvas& src, float opacity = 1.f);   // light-adding blend
    void compositeAtop(const Canvas& src, float opacity = 1.f);  // src only where this is opaque
    void blur(float sigma, bool wrap = false);
    void flipHorizontal();
    void scaleAlpha(float k);
    void tint(Color c);  // replaces colour, keeps coverage: turns a shape into a coloured glow source

private:
    int w_, h_;
    std::vector<Pixel> px_;
};

// Light of a colour at a strength (amplitude).
struct Light {
    Color col;
    float amp;
};

// Additive gaussian light blob integrated over pixel area, so sub-pixel stars stay antialiased.
// wrap: the blob re-enters on the opposite edge (tileable layers).
void splat(Canvas& c, float cx, float cy, float sigma, Light light, bool wrap = false);
// The size of a cross flare's streaks.
struct Streak {
    float length, thickness;
};
// Thin horizontal + vertical light streaks (the subtle cross flare of bright stars).
void crossFlare(Canvas& c, float cx, float cy, Streak streak, Light light, bool wrap = false);

// Gradient noise in about [-1, 1]. period > 0 makes it repeat every `period` lattice cells.
float noise(float x, float y, uint32_t seed, int period = 0);
// Fractal sum of octaves; with period > 0 each octave doubles the period, so the sum still tiles.
float fbm(float x, float y, int octaves, uint32_t seed, int period = 0, float gain = 0.5f);

// Piecewise colour ramp with smooth transitions between stops (t ascending).
struct Stop {
    float t;
    Color c;
};
Color ramp(const std::vector<Stop>& stops, float t);

// Polished-gold colour for a position across a rounded metal profile (0 edge .. 1 other edge).
Color goldRamp(float t);

// How many faint stars, and the spans their amplitudes and sizes (sigma) are drawn from.
struct Sprinkle {
    int count;
    struct Span {
        float lo, hi;
    } amp, sigma;
};
// Scatters faint stars; density(x, y) in 0..1 thins them out where the picture must stay calm.
// Brightness follows a steep power law like a real sky: many faint, few bright.
void sprinkleStars(Canvas& c, Rng& rng, Sprinkle stars, const std::function<float(float, float)>& density, bool wrap);
// One bright star: crisp core, soft glow, wide faint halo and a subtle cross flare.
void brightStar(Canvas& c, float x, float y, float size, Color col, bool wrap = false);

// Star colours drawn from a small palette of stellar temperatures (blue-white .. warm).
Color starColor(Rng& rng);

// Renders Cairo vector drawing into a float canvas (Cairo's own surface is 8-bit premultiplied).
Canvas rasterize(int w, int h, const std::function<void(cairo_t*)>& draw);

// Writes the canvas as PNG with ordered dithering (hides banding of deep dark gradients).
// opaque: RGB PNG without alpha channel.
void savePng(const Canvas& c, const std::filesystem::path& path, bool opaque);
// An area-averaged smaller copy (premultiplied, so edges stay clean), for the icon sizes.
Canvas downscale(const Canvas& src, int w, int h);

// ---- Cairo helpers ----
// Gold metal ramp along a line: dark bronze edges, warm body, pale highlight near `highlight`.
cairo_pattern_t* goldGradient(double x0, double y0, double x1, double y1, double highlight = 0.32);
// Sets a scalable, unhinted font so glyph shapes match their outlines exactly.
void setFont(cairo_t* cr, const char* family, double size, bool italic = false, bool bold = false);
// Text with extra letter spacing (pixels between glyphs); returns total advance width.
double spacedTextWidth(cairo_t* cr, const std::string& utf8, double spacing);
void spacedTextPath(cairo_t* cr, double x, double y, const std::string& utf8, double spacing);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A star's tip and notch radii.
struct StarRadii {
    double outer, inner;
};
void starPath(cairo_t* cr, double cx, double cy, StarRadii radii, int points, double rotation);

}  // namespace art
