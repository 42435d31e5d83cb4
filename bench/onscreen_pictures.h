// The bytes of the pictures a frame shows, each at the size it is drawn (never more than the
// file's own pixels): the least memory any renderer needs to hold them, the floor that the
// anonymous memory above the bare window's is held against.
#pragma once

#include "figures.h"
#include "platform/render_list.h"
#include "stats.h"

namespace bench {

// RGBA bytes of every picture the frame shows (fully clear ones are not shown), each counted
// once, at the largest size it is drawn: a picture's drawn size is its box on the target, a
// repeated tile's that box divided by its repeats.
double onscreenPictureBytes(const platform::RenderList& frame);

// The most the pictures on screen come to over each course, at the course runs' 540x960.
void onscreenPictures(Table& table, Figures& figures);

}  // namespace bench
