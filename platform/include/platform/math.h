// Plain value types of the scene (vectors, colours, rotations) and the interpolation helpers.
#pragma once

#include <cmath>

namespace platform {

struct Vector2 {
    float x = 0, y = 0;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

// Red, green, blue, alpha; nominally 0..1 each.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// Unit quaternion; Euler angles compose as Z first, then X, then Y (all about fixed axes),
// so a single non-zero angle is a plain turn about that axis.
struct Quaternion {
    float w = 1, x = 0, y = 0, z = 0;
    static Quaternion axisAngle(const Vector3& axis, float degrees);
    static Quaternion euler(const Vector3& degrees);
    Quaternion operator*(const Quaternion& o) const;
    Vector3 rotate(const Vector3& v) const;
    Quaternion inverse() const { return {w, -x, -y, -z}; }
    // Euler angles in degrees (each in [0, 360)) that rebuild this rotation with euler().
    Vector3 eulerAngles() const;
};

// Each component a + (b - a) * t with t clamped to 0..1: a factor of 1 or more lands on b.
Color lerp(const Color& a, const Color& b, float t);
Vector3 lerp(const Vector3& a, const Vector3& b, float t);

// Moves current toward target by at most maxDelta and lands exactly on it.
Vector3 stepToward(const Vector3& current, const Vector3& target, float maxDelta);

// A wave rising from 0 to height and back to 0 over every 2 * height of x.
float triangle(float x, float height);

}  // namespace platform
