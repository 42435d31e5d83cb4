// Painters for the crystal ball and its gold stand, shared by the logo, the icon and stand.png.
#pragma once

#include "paint.h"

namespace art {

// Paints a glassy sphere (inner mist, fresnel rim, caustic, highlights) plus a soft aura.
void paintCrystalBall(Canvas& c, float cx, float cy, float radius, uint32_t seed);

// Draws the lathe-turned stand. rim_y is the centre of the cup's rim ellipse; at scale 1 the rim
// half-width is 152 px and the base's front edge lies 265 px below rim_y.
// front_lip_only: omit the cup's back lip and opening, for when a ball drawn first sits in it.
void drawStand(cairo_t* cr, double cx, double rim_y, double scale, bool front_lip_only);

// Half-width of the cup rim at the given scale.
double standRimHalfwidth(double scale);

}  // namespace art
