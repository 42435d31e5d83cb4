// The plain kinds drawing is described in, shared by the scene's components and the render list:
// pixel rectangles, the meshes a renderer knows and how a camera clears.
#pragma once

#include <string>

namespace platform {

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  // pixels, y down from the top-left corner
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    float centerX() const { return x + w / 2; }
    float centerY() const { return y + h / 2; }
};

enum class MeshKind { Quad, Plane, Sphere };

enum class ClearMode { Color, Depth, Nothing };

// The renderer's own shader: the material's "_MainTex" (white without one), tinted by its colour.
inline constexpr const char* kUnlitShader = "unlit";

// The file below the data folder of the effect a material names: "shaders/NAME" with the
// extension ".frag" (its fragment shader, which every effect has) or ".vert" (its vertex
// shader, when it has its own, which may draw its mesh up to a quarter larger than it is: what a
// frame draws again is found from the mesh's box so grown).
std::string effectFile(const std::string& shader, const char* extension);

}  // namespace platform
