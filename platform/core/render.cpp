// Camera projection: where a world point lands on the screen; where effects' files lie.
#include "platform/render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

std::string effectFile(const std::string& shader, const char* extension) { return "shaders/" + shader + extension; }

bool Camera::seesLayer(int layer) const {
    return layers.empty() || std::find(layers.begin(), layers.end(), layer) != layers.end();
}

float Camera::pixelsPerUnitAt(float distance, int screenH) const {
    if (orthographic) return orthographicSize > 0 ? screenH / (2 * orthographicSize) : 0;
    float f = (screenH / 2.0f) / std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    return distance > 0 ? f / distance : 0;
}

Vector3 Camera::worldToScreen(const Vector3& world, int screenW, int screenH) const {
    // The camera looks along its own +z with +y up.
    Vector3 local = transform().rotation().inverse().rotate(world - transform().position());
    float scale = pixelsPerUnitAt(orthographic ? 1 : local.z, screenH);
    return {screenW / 2.0f + local.x * scale, screenH / 2.0f - local.y * scale, local.z};
}

}  // namespace platform
