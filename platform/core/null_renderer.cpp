// Copying a render list into plain values, by name.
#include "platform/null_renderer.h"

namespace platform {

namespace {

// Turns each render list into a Frame of plain values and appends it to frames_. Table numbers are
// resolved to their strings during the copy, so a stored frame can still be read after the list
// has been cleared and refilled. Cameras are copied with their slice of the shared items, then
// come the interface, the overlay and the captions.
std::string pictureOf(const RenderList& list, int picture) {
    return picture == kNoPicture ? std::string() : list.pictures[std::size_t(picture)];
}

NullRenderer::Element elementOf(const RenderList& list, const UiItem& e) {
    NullRenderer::Element el{e.key, e.rect, e.image, pictureOf(list, e.picture), e.imageColor, std::nullopt, Color{}};
    // A negative number means no text: the optional stays empty and the colour keeps its default.
    if (e.text >= 0) {
        const TextItem& t = list.texts[std::size_t(e.text)];
        el.text = t.text, el.textColor = t.color;
    }
    return el;
}

}  // namespace

void NullRenderer::drawFrame(const RenderList& list, int width, int height) {
    Frame f{list.stage, {}, {}, {}, {}, list.focusRing, width, height};
    for (const CameraView& camera : list.cameras) {
        View v{camera.clear, camera.background, camera.orthographic, {}};
        for (std::size_t i = 0; i < camera.itemCount; ++i) {
            const DrawItem& d = list.items[camera.firstItem + i];
            std::string picture = pictureOf(list, d.picture);
            // For a mesh with shader number 0 the picture comes from the parameter whose property
            // number is 0, and the last match wins. Without a match the item's own picture stays.
            if (d.kind == DrawItem::Kind::Mesh && d.shader == 0)
                for (std::size_t p = 0; p < d.parameterCount; ++p)
                    if (const TextureParameter& t = list.parameters[d.firstParameter + p]; t.property == 0)
                        picture = pictureOf(list, t.picture);
            v.draws.push_back({d.kind, d.sortingOrder, list.materials[std::size_t(d.material)],
                               list.shaders[std::size_t(d.shader)], picture, d.color, d.mesh, d.billboardCount});
        }
        f.cameras.push_back(std::move(v));
    }
    for (const UiItem& e : list.ui) f.ui.push_back(elementOf(list, e));
    for (const UiItem& e : list.overlay) f.overlay.push_back(elementOf(list, e));
    for (const Caption& c : list.captions) {
        std::vector<std::string>& lines = f.captions.emplace_back();
        for (std::size_t i = 0; i < c.textCount; ++i) lines.push_back(list.texts[c.firstText + i].text);
    }
    frames_.push_back(std::move(f));
}

// Blank pixels in the size of the latest frame, four zero bytes each: 2 by 3 pixels give 24 bytes.
// Before the first frame the result is empty.
std::vector<unsigned char> NullRenderer::pixels() const {
    if (frames_.empty()) return {};
    const Frame& f = frames_.back();
    return std::vector<unsigned char>(std::size_t(f.width) * std::size_t(f.height) * 4, 0);
}

}  // namespace platform
