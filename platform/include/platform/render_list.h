// What one frame draws, as plain values: the cameras with their world items in drawing order, the
// interface in scene order, and what the program lays over it. Pictures, effects and names are
// numbers into the list's own tables, so that a renderer draws the list without the scene, the
// asset cache or the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw_types.h"
#include "platform/math.h"
#include "platform/matrix.h"
#include "platform/stage.h"

namespace platform {

// A picture by its number in RenderList::pictures, or none.
inline constexpr int kNoPicture = -1;
// The texture property the unlit effect draws, the first in RenderList::properties.
inline constexpr const char* kMainTexture = "_MainTex";

// A texture an effect reads, by the property it fills, with its tiling and offset.
struct TextureParameter {
    int property = 0;  // in RenderList::properties
    int picture = kNoPicture;
    Vector2 offset{};
    Vector2 tiling{1, 1};
};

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
    bool mirrored = false;     // an odd number of negative scales: the front faces wind the other way
    int material = 0;          // its name in RenderList::materials; 0 is "", none
    int shader = 0;            // in RenderList::shaders; 0 is kUnlitShader
    int picture = kNoPicture;  // a sprite's picture, or the particles' texture
    // Mesh: its material's textures in RenderList::parameters, by property name.
    std::size_t firstParameter = 0, parameterCount = 0;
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

// How an element's picture fills its rectangle.
enum class PictureFit : unsigned char {
    Stretch,  // to the whole rectangle
    Inside,   // the largest rectangle of the picture's shape inside it, centred
    Cover,    // the smallest of the picture's shape that covers it, the overflow cut evenly
};

// An interface element that is shown: its rectangle, its image and its text.
struct UiItem {
    std::uint64_t key = 0;  // the same element from frame to frame: what a renderer leaves out or starts from
    ScreenRect rect;
    bool image = false;  // whether it draws an image: its picture, or a plain rectangle of the colour
    int picture = kNoPicture;
    int pictureWidth = 0, pictureHeight = 0;  // the picture's own size, 0 when the renderer's texture tells it
    Color imageColor{};
    PictureFit fit = PictureFit::Stretch;
    bool shownOnce = false;  // its picture is freed once the element leaves the list
    int text = -1;           // its enabled text in RenderList::texts; -1: none
};

// A text with its style and box, laid out by the renderer's text cache.
struct TextItem {
    // Keys the laid-out text: it is laid out again only when its style changes.
    std::uint64_t key = 0;
    std::string text;
    std::string language;  // Java-style, as the device reports it
    float pixelSize = 0;
    bool bold = false;
    bool balanced = true;  // wrapped lines come out even; false wraps greedily
    Color color{};
    // A scene text: laid out within the box's width, from its left edge, centred on its middle.
    // A caption's line: on one line unless wider than the box, then wrapped within its width.
    ScreenRect box;
};

// Lines of text stacked on a band, centred across the stage: what the program lays over a scene.
struct Caption {
    std::size_t firstText = 0, textCount = 0;  // its lines in RenderList::texts, top first
    float centreY = 0;                         // of the stack, unless that runs it below the stage
    float gap = 0;                             // between lines
    float padX = 0, padY = 0;                  // the band's, around the lines
    Color band{};
};

struct RenderList {
    Stage stage;               // in the target the frame is drawn into
    std::uint64_t scene = 0;   // which scene the list is taken from (0: none); a new one changes it
    bool sceneStarts = false;  // the first list taken from this scene
    std::string dataFolder;    // where the effects' files are read from
    std::string language;      // the device language the scene's texts are tagged with
    float effectsTime = 0;     // the clock effects animate by
    std::optional<ScreenRect> focusRing;
    // Tables the items point into by number. Numbers stay from frame to frame; a scene's shaders
    // all have theirs from its first frame on.
    std::vector<std::string> pictures;                  // by path
    std::vector<std::string> shaders{kUnlitShader};     // effects by name
    std::vector<std::string> properties{kMainTexture};  // texture properties by name
    std::vector<std::string> materials{""};             // by name
    // Pictures to decode ahead of the scene's frames: every one it and the overlay may show, as
    // they were when it started.
    std::vector<int> prefetch;
    std::vector<CameraView> cameras;  // by depth
    std::vector<DrawItem> items;
    std::vector<TextureParameter> parameters;
    std::vector<Billboard> billboards;
    std::vector<UiItem> ui;         // the scene's, in scene order
    std::vector<TextItem> texts;    // every text with a box, shown or hidden: each may be laid out ahead
    std::size_t sceneTexts = 0;     // the scene's, first in texts; the overlay's follow
    std::vector<UiItem> overlay;    // laid over the interface and the focus ring
    std::vector<Caption> captions;  // over everything

    // The number of a name in one of the tables, added when new.
    static int numberOf(std::vector<std::string>& table, const std::string& name);
    // A new text at the end of texts, every field to be filled: it takes the storage of one
    // cleared before, so that steady frames allocate nothing.
    TextItem& newText();
    // Empties the items, the interface and the texts, keeping the tables and prefetch.
    void clearFrame();

private:
    std::vector<TextItem> spareTexts_;
};

}  // namespace platform
