// 4x4 matrices for drawing: object, camera, projection and screen-rectangle transforms.
#pragma once

#include "platform/draw_types.h"
#include "platform/math.h"

namespace platform {

class Camera;
class Transform;

// Column-major, as graphics interfaces read it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Mat4 operator*(const Mat4& o) const;
    Vector3 transformPoint(const Vector3& p) const;
};

Mat4 translation(const Vector3& t);
Mat4 scaling(const Vector3& s);
Mat4 rotation(const Quaternion& q);
// The object's world transform: position, rotation, then its scale through every parent.
Mat4 modelMatrix(const Transform& t);
// World to the camera's own space (x right, y up, z forward).
Mat4 viewMatrix(const Camera& camera);
// Camera space to clip space, matching Camera::worldToScreen on a screen of this shape.
Mat4 projectionMatrix(const Camera& camera, int screenW, int screenH);
// The unit quad (-0.5..0.5, +y up) onto a pixel rectangle (y down), in clip space.
Mat4 rectMatrix(const ScreenRect& r, int screenW, int screenH);

}  // namespace platform
