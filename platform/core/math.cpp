// Vector, colour and rotation arithmetic and the interpolation helpers.
#include "platform/math.h"

#include <algorithm>
#include <numbers>

namespace platform {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
}  // namespace

Quaternion Quaternion::axisAngle(const Vector3& axis, float degrees) {
    float half = degrees * kDegToRad * 0.5f;
    float len = axis.length();
    if (len == 0) return {};
    float s = std::sin(half) / len;
    return {std::cos(half), axis.x * s, axis.y * s, axis.z * s};
}

Quaternion Quaternion::euler(const Vector3& d) {
    // Z first, then X, then Y, each about the fixed axes.
    return axisAngle({0, 1, 0}, d.y) * axisAngle({1, 0, 0}, d.x) * axisAngle({0, 0, 1}, d.z);
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vector3 Quaternion::rotate(const Vector3& v) const {
    Quaternion p{0, v.x, v.y, v.z};
    Quaternion r = (*this) * p * inverse();
    return {r.x, r.y, r.z};
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of euler(): q = Ry * Rx * Rz.
    float sinX = 2 * (w * x - y * z);
    // atan2 rather than asin: asin loses about 0.02 degrees near a quarter turn about x.
    float cosX = std::hypot(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    float ax = std::atan2(sinX, cosX);
    float ay = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
    float az = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    if (cosX < 5e-4f) {
        // A quarter turn about x locks y and z together: carry the whole turn in y.
        ay = std::atan2(2 * (w * y - x * z), 1 - 2 * (y * y + z * z));
        az = 0;
    }
    auto wrap = [](float rad) {
        float d = rad / kDegToRad;
        while (d < 0) d += 360;
        while (d >= 360) d -= 360;
        return d;
    };
    return {wrap(ax), wrap(ay), wrap(az)};
}

// a + (b - a) * 1 can miss b by a rounding step, so a full factor returns b itself.
Color lerp(const Color& a, const Color& b, float t) {
    t = clamp01(t);
    if (t == 1) return b;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Vector3 lerp(const Vector3& a, const Vector3& b, float t) {
    t = clamp01(t);
    if (t == 1) return b;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 stepToward(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float distance = d.length();
    if (distance == 0 || (maxDelta >= 0 && distance <= maxDelta)) return target;
    return current + d / distance * maxDelta;
}

float triangle(float x, float height) {
    float period = 2 * height;
    float r = x - std::floor(x / period) * period;
    r = std::clamp(r, 0.0f, period);
    return height - std::fabs(r - height);
}

}  // namespace platform
