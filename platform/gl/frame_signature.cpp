// Folding the render list into one 64-bit hash, field by field.
#include "gl/frame_signature.h"

#include "gl/state_hash.h"

namespace platform::gl {

namespace {

void addItem(StateHash& h, const RenderList& list, const DrawItem& item, const FrameInputs& in) {
    h.add(item.kind), h.add(item.sortingOrder), h.add(item.color), h.add(item.picture);
    switch (item.kind) {
        case DrawItem::Kind::Mesh:
            h.add(item.model), h.add(item.mesh), h.add(item.mirrored), h.add(item.shader);
            for (std::size_t i = 0; i < item.parameterCount; ++i) {
                const TextureParameter& p = list.parameters[item.firstParameter + i];
                h.add(p.property), h.add(p.picture), h.add(p.offset), h.add(p.tiling);
            }
            if (in.timed && std::size_t(item.shader) < in.timed->size() && (*in.timed)[std::size_t(item.shader)])
                h.add(list.effectsTime);
            break;
        case DrawItem::Kind::Sprite:
            h.add(item.position), h.add(item.rotation), h.add(item.scale);
            break;
        case DrawItem::Kind::Particles:
            // Live particles move every frame.
            for (std::size_t i = 0; i < item.billboardCount; ++i) {
                const Billboard& b = list.billboards[item.firstBillboard + i];
                h.add(b.centre), h.add(b.half), h.add(b.color);
            }
            break;
    }
}

void addText(StateHash& h, const TextItem& t) {
    h.add(t.key), h.add(t.text), h.add(t.language), h.add(t.pixelSize), h.add(t.bold), h.add(t.balanced);
    h.add(t.color), h.add(t.box);
}

void addUi(StateHash& h, const RenderList& list, const UiItem& item) {
    h.add(item.key), h.add(item.rect), h.add(item.image);
    if (item.image) h.add(item.picture), h.add(item.imageColor), h.add(item.fit);
    h.add(item.text);
    if (item.text >= 0) addText(h, list.texts[std::size_t(item.text)]);
}

}  // namespace

std::uint64_t frameSignature(const RenderList& list, const FrameInputs& in) {
    StateHash h;
    h.add(list.stage.width), h.add(list.stage.height), h.add(in.pictureGeneration), h.add(in.cover);
    if (list.focusRing) h.add(*list.focusRing);
    h.add(list.scene);
    // Under a cover only the interface from the cover on is drawn.
    if (in.cover == FrameInputs::kNoCover)
        for (const CameraView& camera : list.cameras) {
            h.add(camera.clear), h.add(camera.background), h.add(camera.orthographic);
            h.add(camera.view), h.add(camera.projection), h.add(camera.rotation), h.add(camera.itemCount);
            for (std::size_t i = 0; i < camera.itemCount; ++i) addItem(h, list, list.items[camera.firstItem + i], in);
        }
    std::size_t at = 0;
    for (const auto* items : {&list.ui, &list.overlay})
        for (const UiItem& item : *items)
            if (in.cover == FrameInputs::kNoCover || at++ >= in.cover) addUi(h, list, item);
    for (const Caption& c : list.captions) {
        h.add(c.centreY), h.add(c.gap), h.add(c.padX), h.add(c.padY), h.add(c.band);
        for (std::size_t i = 0; i < c.textCount; ++i) addText(h, list.texts[c.firstText + i]);
    }
    return h.value();
}

}  // namespace platform::gl
