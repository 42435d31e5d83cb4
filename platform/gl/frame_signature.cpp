// Folding the render list into 64-bit hashes, field by field.
#include "gl/frame_signature.h"

#include "gl/state_hash.h"

namespace platform::gl {

namespace {

// The kind goes in first and then decides which fields follow, so a field the kind does not draw
// with never marks the item as changed. A new field that alters an item's pixels has to be added
// here, or frameSignature() stays the same when it changes.
std::uint64_t itemHash(const RenderList& list, const DrawItem& item, const FrameInputs& in) {
    StateHash h;
    h.add(item.kind), h.add(item.sortingOrder), h.add(item.color), h.add(item.picture);
    switch (item.kind) {
        case DrawItem::Kind::Mesh:
            h.add(item.model), h.add(item.mesh), h.add(item.mirrored), h.add(item.shader);
            // The parameters' values are hashed but not firstParameter: the same parameters at
            // another place in the list give the same hash.
            for (std::size_t i = 0; i < item.parameterCount; ++i) {
                const TextureParameter& p = list.parameters[item.firstParameter + i];
                h.add(p.property), h.add(p.picture), h.add(p.offset), h.add(p.tiling);
            }
            // A negative id cast to size_t is huge and fails the size test, so it counts as
            // untimed, as does every shader when timed is null.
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
    return h.value();
}

// Shared by uiHash() and captionHash(), so a field added here counts for both.
void addText(StateHash& h, const TextItem& t) {
    h.add(t.key), h.add(t.text), h.add(t.language), h.add(t.pixelSize), h.add(t.bold), h.add(t.balanced);
    h.add(t.color), h.add(t.box);
}

std::uint64_t uiHash(const RenderList& list, const UiItem& item) {
    StateHash h;
    h.add(item.key), h.add(item.rect), h.add(item.image);
    // Without an image these fields draw nothing, and values left in them do not count as a
    // change.
    if (item.image) h.add(item.picture), h.add(item.imageColor), h.add(item.fit);
    h.add(item.text);
    if (item.text >= 0) addText(h, list.texts[std::size_t(item.text)]);
    return h.value();
}

std::uint64_t captionHash(const RenderList& list, const Caption& c) {
    StateHash h;
    h.add(c.centreY), h.add(c.gap), h.add(c.padX), h.add(c.padY), h.add(c.band);
    for (std::size_t i = 0; i < c.textCount; ++i) addText(h, list.texts[c.firstText + i]);
    return h.value();
}

}  // namespace

std::uint64_t frameWideHash(const RenderList& list, const FrameInputs& in) {
    StateHash h;
    h.add(list.stage.width), h.add(list.stage.height), h.add(in.pictureGeneration), h.add(in.cover);
    h.add(list.scene);
    // Under a cover no world part is listed, so a camera moving behind it leaves this hash alone.
    if (in.cover == FrameInputs::kNoCover)
        for (const CameraView& camera : list.cameras) {
            h.add(camera.clear), h.add(camera.background), h.add(camera.orthographic);
            // Part hashes do not tell their camera. With itemCount, cameras of 3 and 2 items
            // differ from cameras of 2 and 3 holding the same five draws.
            h.add(camera.view), h.add(camera.projection), h.add(camera.rotation), h.add(camera.itemCount);
        }
    return h.value();
}

// World parts point into list.cameras, so out is valid only while that list stays unchanged.
void partsOfFrame(const RenderList& list, const FrameInputs& in, std::vector<PartOfFrame>& out) {
    using Kind = PartOfFrame::Kind;
    out.clear();
    const bool covered = in.cover != FrameInputs::kNoCover;
    // Under a cover only the interface from the cover on is drawn, and the ring when the cover is
    // the scene's own.
    if (!covered)
        for (const CameraView& camera : list.cameras)
            for (std::size_t i = 0; i < camera.itemCount; ++i)
                out.push_back({Kind::World, &camera, i, itemHash(list, list.items[camera.firstItem + i], in)});
    // Runs on from the interface into the overlay: with 4 interface elements the first overlay
    // element is 4. A cover of 3 then keeps elements from 3 on and the ring; a cover of 4 drops
    // the ring.
    std::size_t at = 0;
    for (const auto* items : {&list.ui, &list.overlay}) {
        for (const UiItem& item : *items) {
            if (!covered || at >= in.cover) out.push_back({Kind::Interface, nullptr, at, uiHash(list, item)});
            ++at;
        }
        // The ring lies between the scene's interface and the overlay.
        if (items == &list.ui && list.focusRing && (!covered || in.cover < list.ui.size())) {
            StateHash ring;
            ring.add(*list.focusRing);
            out.push_back({Kind::Ring, nullptr, 0, ring.value()});
        }
    }
    // Captions are listed last and whatever the cover.
    for (std::size_t i = 0; i < list.captions.size(); ++i)
        out.push_back({Kind::Caption, nullptr, i, captionHash(list, list.captions[i])});
}

std::uint64_t frameSignature(const RenderList& list, const FrameInputs& in, std::vector<PartOfFrame>& parts) {
    StateHash h;
    h.add(frameWideHash(list, in));
    partsOfFrame(list, in, parts);
    // The kind is added because the part hashes do not hold it.
    for (const PartOfFrame& part : parts) h.add(part.kind), h.add(part.hash);
    return h.value();
}

}  // namespace platform::gl
