// Matrix arithmetic for drawing.
#include "platform/matrix.h"

#include <cmath>
#include <numbers>

#include "platform/render.h"
#include "platform/ui.h"

namespace platform {

// Builds the 4x4 matrices for drawing, stored by columns: the element at row and column c is m[c *
// 4 + row], so a translation sits in m[12] to m[14]. In a product the right-hand factor acts on a
// point first, which fixes the order in which the model and view matrices are composed. The
// builders write just the elements they change and count on a new Mat4 being the identity.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

// Takes the point's w as 1 and drops the bottom row, so there is no perspective divide: it suits
// model and view matrices.
Vector3 Mat4::transformPoint(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Mat4 translation(const Vector3& t) {
    Mat4 r;
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
    return r;
}

Mat4 scaling(const Vector3& s) {
    Mat4 r;
    r.m[0] = s.x, r.m[5] = s.y, r.m[10] = s.z;
    return r;
}

Mat4 rotation(const Quaternion& q) {
    float w = q.w, x = q.x, y = q.y, z = q.z;
    Mat4 r;
    r.m[0] = 1 - 2 * (y * y + z * z), r.m[1] = 2 * (x * y + w * z), r.m[2] = 2 * (x * z - w * y);
    r.m[4] = 2 * (x * y - w * z), r.m[5] = 1 - 2 * (x * x + z * z), r.m[6] = 2 * (y * z + w * x);
    r.m[8] = 2 * (x * z + w * y), r.m[9] = 2 * (y * z - w * x), r.m[10] = 1 - 2 * (x * x + y * y);
    return r;
}

Mat4 modelMatrix(const Transform& t) {
    return translation(t.position()) * rotation(t.rotation()) * scaling(t.lossyScale());
}

// The inverse of the camera's placement: first move the camera to the origin, then undo its turn.
// Its scale is left out.
Mat4 viewMatrix(const Camera& camera) {
    const Transform& t = camera.transform();
    return rotation(t.rotation().inverse()) * translation(t.position() * -1.0f);
}

Mat4 projectionMatrix(const Camera& camera, int screenW, int screenH) {
    float aspect = screenH > 0 ? float(screenW) / float(screenH) : 1;
    float n = camera.nearClip, f = camera.farClip;
    Mat4 p;
    if (camera.orthographic) {
        float size = camera.orthographicSize > 0 ? camera.orthographicSize : 1;
        p.m[0] = 1 / (size * aspect);
        p.m[5] = 1 / size;
        // Depth runs from -1 at the near plane to 1 at the far one.
        p.m[10] = 2 / (f - n);
        p.m[14] = -(f + n) / (f - n);
        return p;
    }
    // The camera looks along +z, so clip w is the distance in front of it.
    float cot = 1 / std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f);
    p.m[0] = cot / aspect;
    p.m[5] = cot;
    p.m[10] = (f + n) / (f - n);
    p.m[11] = 1;
    p.m[14] = -2 * f * n / (f - n);
    p.m[15] = 0;
    return p;
}

// Places a quad one unit wide centred on the origin: 100 pixels at centre 400 of 800 give scale
// 0.25 and offset 0. The y offset is flipped, as pixels count downwards.
Mat4 rectMatrix(const ScreenRect& r, int screenW, int screenH) {
    Mat4 p;
    p.m[0] = 2 * r.w / float(screenW);
    p.m[5] = 2 * r.h / float(screenH);
    p.m[12] = 2 * r.centerX() / float(screenW) - 1;
    p.m[13] = 1 - 2 * r.centerY() / float(screenH);
    return p;
}

}  // namespace platform
