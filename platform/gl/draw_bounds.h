// Where on the stage a world draw can put pixels: its mesh's corners, a sprite's quad or its
// particles' billboards projected through the camera, as whole pixels with a pixel to spare.
#pragma once

#include "gl/frame_damage.h"
#include "platform/draw_types.h"
#include "platform/matrix.h"
#include "platform/render_list.h"

namespace platform::gl {

// An effect's own vertex shader may draw its mesh larger than the mesh is (the glass does by 2 %):
// up to this factor about the mesh's centre is counted as its.
inline constexpr float kEffectMeshReach = 1.25f;

// The sprite's unit quad through the camera's view and projection.
Mat4 spriteMatrix(const DrawItem& sprite, const Mat4& viewProjection);

// The box of the item drawn through the camera on a stage of this size; the whole stage when a
// corner lies behind the eye. effect: drawn through an effect (see kEffectMeshReach).
PixelBox worldBox(const RenderList& list, const CameraView& camera, const DrawItem& item, bool effect, int width,
                  int height);

// A rectangle of stage pixels as the whole pixels it touches, with one to spare on each side, cut
// to the stage.
PixelBox pixelBox(const ScreenRect& r, int width, int height);

}  // namespace platform::gl
