// A renderer that draws nothing and keeps what it was given, named as a reader would name it:
// tests read the frames a renderer would receive, without a GPU.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render_list.h"

namespace platform {

class NullRenderer {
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
        std::string object;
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
        std::vector<Element> ui;  // in scene order
        bool adShown;
        std::optional<ScreenRect> focusRing;
    };

    void drawFrame(const RenderList& list);
    const std::vector<Frame>& frames() const { return frames_; }

private:
    std::vector<Frame> frames_;
};

}  // namespace platform
