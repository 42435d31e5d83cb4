// Drawable components: materials, meshes, sprite renderers and cameras.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/draw_types.h"
#include "platform/math.h"
#include "platform/object.h"

namespace platform {

// One texture slot of a material, with the offset and tiling its shader reads it with.
struct TextureSlot {
    Sprite* texture = nullptr;
    Vector2 offset{};
    Vector2 tiling{1, 1};
};

// Shared look of renderers: a shader by name, a colour and named textures.
class Material {
public:
    std::string name;
    // kUnlitShader, or an effect the app installs (see effectFile).
    std::string shader = kUnlitShader;
    Color color{};
    std::map<std::string, TextureSlot> textures;

    // Writes the offset of a texture property; a property the material lacks is added.
    void setTextureOffset(const std::string& property, const Vector2& offset) { textures[property].offset = offset; }
    Vector2 textureOffset(const std::string& property) const {
        auto it = textures.find(property);
        return it == textures.end() ? Vector2{} : it->second.offset;
    }
};

// Anything drawn in the world through a camera.
class Renderer : public Component {
public:
    Material* material = nullptr;
    // Larger values draw later (on top) among renderers of the same camera.
    int sortingOrder = 0;
};

class MeshRenderer : public Renderer {
public:
    // Quad: 1 x 1 in x-y; Plane: 10 x 10 in x-z; Sphere: diameter 1.
    MeshKind mesh = MeshKind::Quad;
};

class SpriteRenderer : public Renderer {
public:
    Sprite* sprite = nullptr;
    Color color{};
};

class Camera : public Component {
public:
    bool orthographic = false;
    // Half the height of the view in scene units, used when orthographic.
    float orthographicSize = 5;
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f, farClip = 1000;
    // Cameras draw in increasing depth: a background camera has the lowest.
    float depth = 0;
    ClearMode clear = ClearMode::Color;
    Color background{0, 0, 0, 1};
    // Layers this camera draws; empty means every layer.
    std::vector<int> layers;

    bool seesLayer(int layer) const;
    // Screen pixel (x right, y down from the top-left) of a world point, and its distance in
    // front of the camera (negative behind it).
    Vector3 worldToScreen(const Vector3& world, int screenW, int screenH) const;
    // Height in pixels of one scene unit at the given distance in front of the camera.
    float pixelsPerUnitAt(float distance, int screenH) const;
};

}  // namespace platform
