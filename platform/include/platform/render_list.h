// What one frame draws, taken from the scene once per frame: the cameras with their world items in
// drawing order, the interface in scene order, and what the engine lays over them. A renderer
// draws this list and never walks the scene.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/matrix.h"
#include "platform/render.h"
#include "platform/stage.h"
#include "platform/ui.h"

namespace platform {

// One world draw: a mesh, a sprite or a particle system's billboards.
struct DrawItem {
    enum class Kind : unsigned char { Mesh, Sprite, Particles };
    Kind kind = Kind::Mesh;
    int sortingOrder = 0;
    float distance = 0;     // in front of the camera; farther draws first within a sorting order
    std::size_t index = 0;  // scene order, which breaks ties
    // Mesh: its world transform. Sprite: its placement, the scale with the picture's bounds in.
    Mat4 model;
    Vector3 position, scale;
    Quaternion rotation;
    MeshKind mesh = MeshKind::Quad;
    bool mirrored = false;                     // an odd number of negative scales: the front faces wind the other way
    const Material* material = nullptr;        // null: the plain material
    int shader = 0;                            // in RenderList::shaders; 0 is kUnlitShader
    const TextureSlot* mainTexture = nullptr;  // the unlit material's "_MainTex", when it has one
    const Sprite* picture = nullptr;           // a sprite's picture, or the particles' texture
    // Mesh: the material's colour; sprite: its colour times the material's; particles: unused.
    Color color{};
    // Particles: their range in RenderList::billboards.
    std::size_t firstBillboard = 0, billboardCount = 0;
};

// A particle, placed in the world, facing the camera.
struct Billboard {
    Vector3 centre;
    float half = 0;  // half its side
    Color color{};   // straight, as it fades from the start to the end colour
};

struct CameraView {
    ClearMode clear = ClearMode::Color;
    Color background{};
    bool orthographic = false;
    Mat4 view, projection;
    Quaternion rotation;  // the camera's own: billboards lie along its right and up
    // Its items in RenderList::items, sorted: sorting order, then farther first, then scene order.
    std::size_t firstItem = 0, itemCount = 0;
};

// An interface element that is shown: an active object with a rectangle, in scene order.
struct UiItem {
    const GameObject* object = nullptr;  // what the element is, to leave it out or start from it
    ScreenRect rect;
    // Its enabled image, if any.
    bool image = false;
    const Sprite* picture = nullptr;  // null: a plain rectangle of the colour
    Color imageColor{};
    bool preserveAspect = false;
    // Its enabled text, if any: its component keys the laid-out text.
    const UIText* text = nullptr;
};

// Every text of the scene with a rectangle, shown or hidden: each may be laid out ahead.
struct TextItem {
    const UIText* text = nullptr;
    ScreenRect rect;
};

struct RenderList {
    Stage stage;  // in the target the frame is drawn into
    const Scene* scene = nullptr;
    const AssetCache* assets = nullptr;
    const std::string* language = nullptr;  // the device language texts are tagged with
    float effectsTime = 0;                  // the clock effects animate by
    double now = 0;                         // game time, for the note
    std::optional<ScreenRect> focusRing;
    bool adShown = false;
    const Engine::Note* note = nullptr;
    // Shader names by id, kUnlitShader first; ids stay as they are from frame to frame, and a
    // scene's shaders all have theirs from its first frame on.
    std::vector<std::string> shaders{kUnlitShader};
    std::vector<CameraView> cameras;  // by depth
    std::vector<DrawItem> items;
    std::vector<Billboard> billboards;
    std::vector<UiItem> ui;
    std::vector<TextItem> texts;
};

// Fills list with the frame the engine would show now in a target of this size. The list keeps
// its storage from frame to frame: steady frames allocate nothing.
void extractRenderList(Engine& engine, int targetWidth, int targetHeight, RenderList& list);

}  // namespace platform
