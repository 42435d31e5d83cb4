// The app icon at the sizes of menus, panels and title bars, drawn for each size on its own pixel
// grid: the 512 px picture scaled down to 16 px leaves a muddy square, so these keep only what
// reads that small (dark tile, violet ball with one highlight, gold stand) with edges on whole
// pixels.
#include <cairo.h>

#include <cmath>

#include "paint.h"
#include "pictures.h"

namespace art {

namespace {

void setRgb(cairo_t* cr, uint32_t rgb, double alpha = 1) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha);
}

}  // namespace

Canvas smallIcon(int size) {
    const double s = size;
    return rasterize(size, size, [&](cairo_t* cr) {
        // The tile: whole-pixel edges, corners rounded by a few pixels only.
        roundedRect(cr, 0, 0, s, s, std::round(s * 0.2));
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, s);
        cairo_pattern_add_color_stop_rgb(sky, 0, 0x2c / 255.0, 0x22 / 255.0, 0x78 / 255.0);
        cairo_pattern_add_color_stop_rgb(sky, 1, 0x0b / 255.0, 0x08 / 255.0, 0x22 / 255.0);
        cairo_set_source(cr, sky);
        cairo_fill(cr);
        cairo_pattern_destroy(sky);

        // The stand: a gold bar two pixels high (three from 24 px), centred, on whole pixels.
        const double barHigh = size >= 24 ? 3 : 2;
        const double barWide = std::round(s * 0.5);
        const double barX = std::round((s - barWide) / 2), barY = std::round(s * 0.8) - barHigh;
        cairo_rectangle(cr, barX, barY, barWide, barHigh);
        setRgb(cr, 0xe8b54a);
        cairo_fill(cr);
        cairo_rectangle(cr, barX, barY + barHigh - 1, barWide, 1);
        setRgb(cr, 0x9a6a1c);
        cairo_fill(cr);

        // The ball, resting on the stand: a violet sphere lit from the top left, a lighter rim
        // so that it parts from the dark tile.
        const double r = std::round(s * 0.34);
        const double cx = s / 2, cy = barY - r + std::round(s * 0.06);
        cairo_pattern_t* glass = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.45, r * 0.1, cx, cy, r);
        cairo_pattern_add_color_stop_rgb(glass, 0, 0xd8 / 255.0, 0xc2 / 255.0, 0xff / 255.0);
        cairo_pattern_add_color_stop_rgb(glass, 0.45, 0x8a / 255.0, 0x52 / 255.0, 0xf0 / 255.0);
        cairo_pattern_add_color_stop_rgb(glass, 1, 0x3e / 255.0, 0x18 / 255.0, 0x9a / 255.0);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_set_source(cr, glass);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(glass);
        cairo_set_line_width(cr, 1);
        setRgb(cr, 0xb89cff, 0.9);
        cairo_stroke(cr);

        // One highlight: a bright square of whole pixels at the small sizes, a dot from 24 px.
        const double spot = std::max(1.0, std::round(s / 12));
        const double hx = std::round(cx - r * 0.45), hy = std::round(cy - r * 0.5);
        if (size >= 24)
            cairo_arc(cr, hx + spot / 2, hy + spot / 2, spot * 0.75, 0, 2 * M_PI);
        else
            cairo_rectangle(cr, hx, hy, spot, spot);
        setRgb(cr, 0xffffff, 0.95);
        cairo_fill(cr);

        // A star in the tile's corner where there is room for one.
        if (size >= 22) {
            double sx = std::round(s * 0.8), sy = std::round(s * 0.16);
            cairo_rectangle(cr, sx, sy, 1, 1);
            setRgb(cr, 0xffffff, 0.9);
            cairo_fill(cr);
        }
    });
}

}  // namespace art
