// A renderer that draws nothing and keeps what it was given, named as a reader would name it:
// tests read the frames a renderer would receive, without a GPU.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_renderer.h"

namespace platform {

class NullRenderer final : public FrameRenderer {
public:
    struct Draw {
        DrawItem::Kind kind;
        int sortingOrder;
        std::string material;  // empty: none
        std::string shader;
        std::string picture;  // the sprite's or particles' picture, or the unlit "_MainTex"; empty: none
        Color color;
        MeshKind mesh;
        std::size_t billboards;
    };
    struct View {
        ClearMode clear;
        Color background;
        bool orthographic;
        std::vector<Draw> draws;  // in drawing order
    };
    struct Element {
        std::uint64_t key;
        ScreenRect rect;
        bool image;
        std::string picture;
        Color imageColor;
        std::optional<std::string> text;  // its enabled text, when it has one
        Color textColor;
    };
    struct Frame {
        Stage stage;
        std::vector<View> cameras;
        std::vector<Element> ui;                         // the scene's, in scene order
        std::vector<Element> overlay;                    // what the program laid over it
        std::vector<std::vector<std::string>> captions;  // their lines
        std::optional<ScreenRect> focusRing;
        int width, height;  // of the target
    };

    void drawFrame(const RenderList& list, int width, int height) override;
    // Every list differs from the last as far as this renderer knows: it keeps each.
    bool frameChanged(const RenderList& /*list*/, int /*width*/, int /*height*/) override { return true; }
    // Nothing is drawn: every pixel of the last frame's target stays clear.
    std::vector<unsigned char> pixels() const override;
    const std::vector<Frame>& frames() const { return frames_; }

private:
    std::vector<Frame> frames_;
};

}  // namespace platform
